/*
 * Checks what the database components write when they are stored as text, and that the text
 * restores them. textOf turns a component into its text form and readBack builds a new component
 * from such text, both by way of the binary stream format. The tests compare the text with exact
 * blocks, read it back and compare properties, covering default values, references between
 * components and the password that must not be written.
 */
#include <zel/platform/core/ObjectBinaryToText.h>
#include <zel/platform/core/ObjectTextToBinary.h>
#include <zel/platform/core/TMemoryStream.h>
#include <zel/platform/db/TClientDataSet.h>
#include <zel/platform/db/TDataSetProvider.h>
#include <zel/platform/db/TDataSource.h>
#include <zel/platform/db/TIBDatabase.h>
#include <zel/platform/db/TIBQuery.h>
#include <zel/platform/db/TIBTransaction.h>

#include <gtest/gtest.h>
#include <memory>

namespace zel {
namespace {

// The text is made in two steps: the component writes itself in binary, then the converter turns
// that into text. Writing leaves the stream at its end, so it has to be rewound before the
// converter can read it.
QString textOf(TComponent *component)
{
    TMemoryStream binary;
    binary.WriteComponent(component);
    binary.SetPosition(0);
    TMemoryStream text;
    ObjectBinaryToText(binary, text);
    return QString::fromUtf8(text.Bytes());
}

// The reverse of textOf, with the same rewind between the two steps. The caller picks T, which
// should be the class written for the outermost object; the result has no owner, so the returned
// pointer alone keeps it alive.
template <class T> std::unique_ptr<T> readBack(const QString &text)
{
    TMemoryStream input(text.toUtf8());
    TMemoryStream binary;
    ObjectTextToBinary(input, binary);
    binary.SetPosition(0);
    auto component = std::make_unique<T>(nullptr);
    binary.ReadComponent(component.get());
    return component;
}

// Properties at their default are left out of the text, but the two collections are written even
// when empty, as <>.
TEST(StreamingTest, AFreshClientDataSetStoresItsEmptyAggregatesAndParamsOnly)
{
    TClientDataSet client(nullptr);
    client.SetName("ClientDataSet1");
    EXPECT_EQ(textOf(&client).toStdString(), "object ClientDataSet1: TClientDataSet\n"
                                             "  Aggregates = <>\n"
                                             "  Params = <>\n"
                                             "end\n");
}

TEST(StreamingTest, ClientDataSetPropertiesRoundTrip)
{
    TClientDataSet client(nullptr);
    client.SetName("ClientDataSet1");
    // Nothing in the test adds the parameter id; it comes from :id in this text, so the text has
    // to be set before the parameter is looked up.
    client.SetCommandText("SELECT * FROM ITEMS WHERE ID = :id");
    client.Params()->ParamByName("id")->SetDataType(ftInteger);
    client.Aggregates()->AddAggregate("Total", "SUM(AMOUNT)");
    client.IndexDefs()->Add("ByName", "NAME", ixCaseInsensitive);
    client.SetIndexName("ByName");
    client.SetProviderName("Provider1");
    client.SetFiltered(true);
    client.SetFilter("ID > 1");
    const QString text = textOf(&client);
    // Enumerations and sets are stored by the names of their values, not as numbers.
    EXPECT_TRUE(text.contains("DataType = ftInteger")) << text.toStdString();
    EXPECT_TRUE(text.contains("Options = [ixCaseInsensitive]")) << text.toStdString();

    auto copy = readBack<TClientDataSet>(text);
    EXPECT_EQ(copy->CommandText(), client.CommandText());
    ASSERT_EQ(copy->Params()->Count(), 1);
    EXPECT_EQ(copy->Params()->Items(0)->Name(), "id");
    EXPECT_EQ(copy->Params()->Items(0)->DataType(), ftInteger);
    ASSERT_EQ(copy->Aggregates()->Count(), 1);
    EXPECT_EQ(copy->Aggregates()->Items(0)->Expression(), "SUM(AMOUNT)");
    // The test never sets Active, so this checks that an added aggregate is active and stays so
    // after the round trip.
    EXPECT_TRUE(copy->Aggregates()->Items(0)->Active());
    ASSERT_EQ(copy->IndexDefs()->Count(), 1);
    EXPECT_EQ(copy->IndexDefs()->Items(0)->Options(), TIndexOptions(ixCaseInsensitive));
    EXPECT_EQ(copy->IndexName(), "ByName");
    EXPECT_EQ(copy->ProviderName(), "Provider1");
    EXPECT_EQ(copy->Filter(), "ID > 1");
    EXPECT_TRUE(copy->Filtered());
    // Writing the copy again must give the same text, which also covers stored properties that the
    // checks above do not name.
    EXPECT_EQ(textOf(copy.get()).toStdString(), text.toStdString());
}

TEST(StreamingTest, DatabaseComponentsStoreTheirSettings)
{
    // The components are created with owner as their owner, which deletes them and writes them as
    // nested objects. References are stored by name, so each component needs its name before the
    // text is made.
    TComponent owner(nullptr);
    owner.SetName("Form1");
    auto *database = new TIBDatabase(&owner);
    database->SetName("Database1");
    database->SetDatabaseName("127.0.0.1/3050:/data/app.fdb");
    database->Params()->Add("user_name=APP");
    auto *transaction = new TIBTransaction(&owner);
    transaction->SetName("Transaction1");
    transaction->SetDefaultDatabase(database);
    // Database and transaction point at each other, so one of the two references names an object
    // that comes later in the text.
    database->SetDefaultTransaction(transaction);
    auto *query = new TIBQuery(&owner);
    query->SetName("Query1");
    // Only the database is set here, yet the expected block has Transaction = Transaction1: the
    // query takes over the default transaction given to the database above.
    query->SetDatabase(database);
    query->SQL()->SetText("SELECT ID FROM ITEMS");
    auto *provider = new TDataSetProvider(&owner);
    provider->SetName("Provider1");
    provider->SetDataSet(query);
    provider->SetUpdateMode(upWhereKeyOnly);

    const QString text = textOf(&owner);
    const char *const expected[] = {
        "  object Database1: TIBDatabase\n"
        "    DatabaseName = '127.0.0.1/3050:/data/app.fdb'\n"
        "    Params.Strings = (\n"
        "      'user_name=APP')\n"
        "    DefaultTransaction = Transaction1\n"
        "  end\n",
        "  object Transaction1: TIBTransaction\n"
        "    DefaultDatabase = Database1\n"
        "  end\n",
        "  object Query1: TIBQuery\n"
        "    Database = Database1\n"
        "    Transaction = Transaction1\n"
        "    SQL.Strings = (\n"
        "      'SELECT ID FROM ITEMS')\n"
        "    Params = <>\n"
        "  end\n",
        "  object Provider1: TDataSetProvider\n"
        "    DataSet = Query1\n"
        "    UpdateMode = upWhereKeyOnly\n"
        "  end\n",
    };
    // Each block is searched for on its own, so the order of the blocks does not matter, but
    // inside a block the properties, their order and the indentation must match exactly.
    for (const char *block : expected)
        EXPECT_TRUE(text.contains(QString::fromUtf8(block))) << text.toStdString();
}

TEST(StreamingTest, ADetailStoresItsMasterAndItsGeneratorField)
{
    TComponent owner(nullptr);
    owner.SetName("Form1");
    auto *source = new TDataSource(&owner);
    source->SetName("OrdersSource");
    auto *lines = new TClientDataSet(&owner);
    lines->SetName("Lines");
    // The first index field, ORDER_ID, pairs with the master field ID set next; the second one
    // only orders the lines within an order.
    lines->SetIndexFieldNames("ORDER_ID;ID");
    lines->SetMasterFields("ID");
    lines->SetMasterSource(source);
    lines->GeneratorField()->SetField("ID");
    lines->GeneratorField()->SetGenerator("GEN_LINES");
    lines->GeneratorField()->SetApplyEvent(gamOnPost);

    const QString text = textOf(&owner);
    EXPECT_TRUE(text.contains("  object Lines: TClientDataSet\n"
                              "    Aggregates = <>\n"
                              "    Params = <>\n"
                              "    IndexFieldNames = 'ORDER_ID;ID'\n"
                              "    MasterFields = 'ID'\n"
                              "    MasterSource = OrdersSource\n"
                              "    GeneratorField.Field = 'ID'\n"
                              "    GeneratorField.Generator = 'GEN_LINES'\n"
                              "    GeneratorField.ApplyEvent = gamOnPost\n"
                              "  end\n"))
        << text.toStdString();

    // Reading into a plain TComponent makes the reader create the nested objects from the class
    // names in the text.
    const auto copy = readBack<TComponent>(text);
    auto *copied = qobject_cast<TClientDataSet *>(copy->FindComponent("Lines"));
    ASSERT_NE(copied, nullptr);
    // The reference must lead to the data source created with the copy, not to the one in the
    // original owner, which is still alive here.
    EXPECT_EQ(copied->MasterSource(), copy->FindComponent("OrdersSource"));
    EXPECT_EQ(copied->MasterFields(), "ID");
    EXPECT_EQ(copied->GeneratorField()->Generator(), "GEN_LINES");
    EXPECT_EQ(copied->GeneratorField()->ApplyEvent(), gamOnPost);
    // The step was neither set nor written, so 1 is the default of a new object.
    EXPECT_EQ(copied->GeneratorField()->IncrementBy(), 1);
}

// A form file is read by whoever can read the file: the password comes at run time instead.
TEST(StreamingTest, TheDatabasePasswordStaysOutOfTheStoredDescription)
{
    // The key is recognised whatever its case and with blanks around it, as the second case shows.
    // When the password is the only line, nothing is left to store and the whole Params.Strings
    // block is missing, which a null stored stands for.
    const struct
    {
        QStringList params;
        const char *stored; // the Params.Strings block, or nothing
    } cases[] = {
        {{"user_name=APP", "password=Secret-1", "sql_role_name=CLERK"},
         "  Params.Strings = (\n"
         "    'user_name=APP'\n"
         "    'sql_role_name=CLERK')\n"},
        {{" PassWord =Secret-1"}, nullptr},
    };
    for (const auto &item : cases) {
        TIBDatabase database(nullptr);
        database.SetName("Database1");
        for (const QString &line : item.params)
            database.Params()->Add(line);
        const QString text = textOf(&database);
        EXPECT_FALSE(text.contains("Secret-1")) << text.toStdString();
        EXPECT_EQ(text.contains("Params.Strings"), item.stored != nullptr) << text.toStdString();
        if (item.stored != nullptr) {
            EXPECT_TRUE(text.contains(item.stored)) << text.toStdString();
        }
        // Only the written text loses the line; the live component must keep its parameters
        // complete, or storing it would break its next connection.
        EXPECT_EQ(database.Params()->Count(), item.params.size());
        const auto copy = readBack<TIBDatabase>(text);
        EXPECT_FALSE(copy->Params()->Text().contains("Secret-1"));
    }
}

} // namespace
} // namespace zel
