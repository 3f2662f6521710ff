/*
 * Checks a client data set against a real database: how it opens through a provider, moves over
 * its records, logs edits made in memory, and sends command text and parameters to the query. The
 * records stay with the client after the provider has closed the query, so browsing and editing go
 * on without it. The tests share the fixture's client, provider, query and transaction, and count
 * on the five rows of ITEMS. Command text comes before parameter values, since the text creates
 * the parameters, and both come before the open.
 */
#include "support/DataSetFixture.h"

#include <zel/platform/core/DateTime.h>
#include <zel/platform/db/DBExceptions.h>
#include <zel/platform/db/FieldValue.h>

#include <zel/platform/core/ObjectTextToBinary.h>
#include <zel/platform/core/TMemoryStream.h>

#include <QDate>
#include <QStringList>

namespace zel::test {
namespace {

using ClientDataSetTest = DataSetFixture;

// Walks the records in both directions and checks that the position stops at each end, and how
// Null fields read.
TEST_P(ClientDataSetTest, OpensThroughTheProviderAndBrowsesEveryRecord)
{
    OpenClient();
    ASSERT_TRUE(client_->Active());
    EXPECT_EQ(client_->RecordCount(), 5);
    EXPECT_FALSE(query_->Active()) << "the provider closes the query it opened";

    EXPECT_TRUE(client_->Bof());
    EXPECT_EQ(client_->RecNo(), 1);
    EXPECT_EQ(client_->FieldByName("ID")->AsInteger(), 1);
    EXPECT_EQ(client_->FieldByName("NAME")->AsString(), "Alpha");
    EXPECT_DOUBLE_EQ(client_->FieldByName("AMOUNT")->AsFloat(), 10.5);
    EXPECT_EQ(client_->FieldByName("CREATED")->Value(), QVariant(QDate(2024, 1, 15)));
    EXPECT_DOUBLE_EQ(client_->FieldByName("CREATED")->AsDateTime(), EncodeDate(2024, 1, 15));

    client_->Next();
    EXPECT_FALSE(client_->Bof());
    EXPECT_EQ(client_->FieldByName("ID")->AsInteger(), 2);
    EXPECT_TRUE(client_->FieldByName("AMOUNT")->IsNull());
    EXPECT_TRUE(VarIsNull(client_->FieldByName("AMOUNT")->Value()));
    // A Null reads as 0.0 here, so IsNull or Value is needed to tell it from a stored zero.
    EXPECT_EQ(client_->FieldByName("AMOUNT")->AsFloat(), 0.0);

    client_->Last();
    EXPECT_TRUE(client_->Eof());
    EXPECT_EQ(client_->RecNo(), 5);
    EXPECT_TRUE(client_->FieldByName("NAME")->IsNull());
    EXPECT_EQ(client_->FieldByName("NAME")->AsString(), QString());
    // A step past the end stays on record 5 and leaves Eof true.
    client_->Next();
    EXPECT_TRUE(client_->Eof());
    EXPECT_EQ(client_->RecNo(), 5);

    client_->Prior();
    EXPECT_EQ(client_->FieldByName("ID")->AsInteger(), 4);
    // From record 4 there are three steps back, so the move stops at record 1 and returns the
    // steps really made, -3, not the -10 asked for.
    EXPECT_EQ(client_->MoveBy(-10), -3);
    EXPECT_TRUE(client_->Bof());
    EXPECT_EQ(client_->FieldByName("ID")->AsInteger(), 1);
    client_->SetRecNo(3);
    EXPECT_EQ(client_->FieldByName("NAME")->AsString(), "Gamma");
    EXPECT_TRUE(client_->FieldByName("CREATED")->IsNull());
    EXPECT_EQ(Ids(), (std::vector<int>{1, 2, 3, 4, 5}));
}

TEST_P(ClientDataSetTest, FindsFieldsWhateverTheLetterCase)
{
    OpenClient();
    ASSERT_EQ(client_->FieldCount(), 4);
    const QStringList names{"ID", "NAME", "AMOUNT", "CREATED"};
    for (int i = 0; i < names.size(); ++i) {
        // Compared in upper case, because databases differ in the case they report for unquoted
        // names.
        EXPECT_EQ(client_->Fields()[i]->FieldName().toUpper(), names[i]);
        EXPECT_EQ(client_->Fields()[i]->Index(), i);
        EXPECT_EQ(client_->FindField(names[i].toLower()), client_->Fields()[i]);
        // Looks the field up in mixed case, such as "Name", and must get the very same object as
        // the list holds.
        EXPECT_EQ(client_->FieldByName(names[i].at(0) + names[i].mid(1).toLower()),
                  client_->Fields()[i]);
    }
    EXPECT_EQ(client_->FieldByName("name")->DataType(), ftString);
    EXPECT_EQ(client_->FieldByName("amount")->DataType(), ftFloat);
    EXPECT_EQ(client_->FieldByName("created")->DataType(), ftDate);
    EXPECT_EQ(client_->FindField("missing"), nullptr);
    // FindField answers an unknown name with nullptr, while FieldByName throws and puts the name
    // in its message. FAIL catches the case where nothing is thrown.
    try {
        client_->FieldByName("missing");
        FAIL() << "no error for an unknown field";
    } catch (const EDatabaseError &error) {
        EXPECT_TRUE(error.Message().contains("'missing'")) << error.what();
    }
}

// Closing empties both the record and the field list, and Eof then holds as for a set without
// records. Field pointers taken before the close must therefore be fetched again.
TEST_P(ClientDataSetTest, ClosingDiscardsRecordsAndFields)
{
    OpenClient();
    client_->Close();
    EXPECT_FALSE(client_->Active());
    EXPECT_EQ(client_->RecordCount(), 0);
    EXPECT_EQ(client_->FieldCount(), 0);
    EXPECT_TRUE(client_->Eof());
    OpenClient();
    EXPECT_EQ(client_->RecordCount(), 5);
}

TEST_P(ClientDataSetTest, DerivesParamsFromTheCommandTextAndSendsThem)
{
    // The names in the block comment, after the dashes and inside the quotes are no parameters.
    // The newline matters: without it the line comment would swallow the rest of the statement,
    // :MaxId included.
    client_->SetCommandText("SELECT ID, NAME FROM ITEMS /* :notOne */ WHERE ID > :minId "
                            "-- :comment\n AND NAME <> ':quoted' AND ID <= :MaxId "
                            "AND ID <> :minId ORDER BY ID");
    // minId appears twice in the text but makes one parameter. The order is that of first
    // appearance.
    ASSERT_EQ(client_->Params()->Count(), 2);
    EXPECT_EQ(client_->Params()->Items(0)->Name(), "minId");
    EXPECT_EQ(client_->Params()->Items(1)->Name(), "MaxId");
    // Parameters are found whatever the letter case, but keep the spelling of the text as their
    // name.
    client_->Params()->ParamByName("MINID")->SetValue(1);
    client_->Params()->ParamByName("maxid")->SetValue(4);
    OpenClient();
    // Above 1 and up to 4 leaves 2, 3 and 4, so both values reached the query.
    EXPECT_EQ(Ids(), (std::vector<int>{2, 3, 4}));
    EXPECT_EQ(client_->FieldCount(), 2);

    // A new text keeps the values of the parameters it still uses.
    client_->Close();
    client_->SetCommandText("SELECT ID FROM ITEMS WHERE ID > :minid ORDER BY ID");
    ASSERT_EQ(client_->Params()->Count(), 1);
    // The 1 set for minId passes to minid, so the old and new names are matched without regard to
    // case. MaxId is gone from the text, and its parameter with it.
    EXPECT_EQ(client_->Params()->Items(0)->AsInteger(), 1);
    OpenClient();
    EXPECT_EQ(Ids(), (std::vector<int>{2, 3, 4, 5}));
    EXPECT_THROW(client_->Params()->ParamByName("MaxId"), EDatabaseError);
}

// Runs an update through the provider. The client stays closed, since the command returns no
// records.
TEST_P(ClientDataSetTest, ExecuteRunsTheCommandWithoutFetching)
{
    client_->SetCommandText("UPDATE ITEMS SET NAME = :name WHERE ID = :id");
    client_->Params()->ParamByName("name")->SetValue(QStringLiteral("O'Brien; DROP TABLE ITEMS"));
    client_->Params()->ParamByName("id")->SetValue(3);
    client_->Execute();
    EXPECT_FALSE(client_->Active());
    ASSERT_TRUE(transaction_->Active()) << "the command ran inside the query's transaction";
    // Scalar reads from outside the query's transaction, so it sees the old name until the commit
    // below.
    EXPECT_EQ(Scalar("SELECT NAME FROM ITEMS WHERE ID = 3").toString(), "Gamma");
    transaction_->Commit();
    EXPECT_EQ(Scalar("SELECT NAME FROM ITEMS WHERE ID = 3").toString(),
              "O'Brien; DROP TABLE ITEMS");
}

TEST_P(ClientDataSetTest, FindsItsProviderByNameOrTakesOneHandedOver)
{
    // The failed open must name the provider it looked for and leave the client closed.
    client_->SetProviderName("Nowhere");
    try {
        client_->Open();
        FAIL() << "opened without a provider";
    } catch (const EDatabaseError &error) {
        EXPECT_TRUE(error.Message().contains("'Nowhere'")) << error.what();
    }
    EXPECT_FALSE(client_->Active());

    client_->SetProviderName(QString());
    // With an empty name and no provider handed over, there is nothing to open through.
    EXPECT_THROW(client_->Open(), EDatabaseError);

    // Hand-over: each call makes a new local application server over the provider given.
    TDataSetProvider other(owner_.get());
    TIBQuery otherQuery(owner_.get());
    otherQuery.SetDatabase(database_);
    // Selects two of the five rows, so the record count tells which provider the client is using.
    otherQuery.SQL()->SetText("SELECT ID FROM ITEMS WHERE ID < 3");
    other.SetDataSet(&otherQuery);
    client_->SetProvider(&other);
    IAppServer *first = client_->AppServer();
    ASSERT_NE(first, nullptr);
    OpenClient();
    EXPECT_EQ(client_->RecordCount(), 2);
    client_->Close();
    // Handing over the first provider again brings back five records, so the client does not hold
    // on to the earlier one.
    client_->SetProvider(provider_);
    EXPECT_NE(client_->AppServer(), nullptr);
    OpenClient();
    EXPECT_EQ(client_->RecordCount(), 5);
    // A query is a component but not a provider, so it is refused.
    EXPECT_THROW(client_->SetProvider(query_), EDatabaseError);
}

TEST_P(ClientDataSetTest, SourceAfterOpenMarksTheKeyThatTheClientReceives)
{
    // Records the order of the events. The client's open encloses the query's: its BeforeOpen
    // comes first, and its AfterOpen comes last, with the 5 records already in place.
    std::vector<QString> calls;
    query_->BeforeOpen = [&](TDataSet *dataSet) {
        calls.push_back("query before " + dataSet->Name());
    };
    query_->AfterOpen = [&](TDataSet *dataSet) {
        calls.push_back("query after " + dataSet->Name());
        if (TField *id = dataSet->FindField("id"))
            id->SetProviderFlags(pfInKey);
    };
    client_->BeforeOpen = [&](TDataSet *) { calls.push_back("client before"); };
    client_->AfterOpen = [&](TDataSet *dataSet) {
        calls.push_back("client after " + QString::number(dataSet->RecordCount()));
    };
    OpenClient();
    EXPECT_EQ(calls, (std::vector<QString>{"client before", "query before Query1",
                                           "query after Query1", "client after 5"}));
    // ID arrives with pfInKey alone, so SetProviderFlags replaced the default flags and did not
    // add to them. NAME, left alone, shows those defaults.
    EXPECT_EQ(client_->FieldByName("ID")->ProviderFlags(), TProviderFlags(pfInKey));
    EXPECT_EQ(client_->FieldByName("NAME")->ProviderFlags(),
              TProviderFlags(pfInUpdate) | pfInWhere);
}

// Goes through edit, cancel, append, insert and delete on one open client, following the change
// count, then takes everything back. Nothing is applied, so the table keeps its rows.
TEST_P(ClientDataSetTest, EditsInsertsAndDeletesInMemoryWithAChangeLog)
{
    OpenClient();
    EXPECT_EQ(client_->ChangeCount(), 0);
    // The data set is browsing here, and a field takes a value only after Edit, Insert or Append.
    EXPECT_THROW(client_->FieldByName("NAME")->SetAsString("x"), EDatabaseError);

    client_->SetRecNo(2);
    client_->Edit();
    EXPECT_EQ(client_->State(), dsEdit);
    client_->FieldByName("NAME")->SetAsString("Beta 2");
    // The comma is read as the decimal separator, giving 12.5 below.
    client_->FieldByName("AMOUNT")->SetAsString("12,5");
    EXPECT_EQ(client_->FieldByName("NAME")->AsString(), "Beta 2");
    EXPECT_EQ(client_->FieldByName("NAME")->OldValue(), QVariant("Beta"));
    client_->Post();
    EXPECT_EQ(client_->State(), dsBrowse);
    EXPECT_DOUBLE_EQ(client_->FieldByName("AMOUNT")->AsFloat(), 12.5);
    // The old value is the one read from the database, so it is still Null after the post.
    EXPECT_TRUE(VarIsNull(client_->FieldByName("AMOUNT")->OldValue()));

    client_->Edit();
    client_->FieldByName("NAME")->SetAsString("dropped");
    // Cancel goes back to the last posted values, so NAME is "Beta 2" and not the original "Beta".
    client_->Cancel();
    EXPECT_EQ(client_->FieldByName("NAME")->AsString(), "Beta 2");

    client_->Append();
    EXPECT_EQ(client_->State(), dsInsert);
    client_->FieldByName("ID")->SetAsInteger(6);
    client_->FieldByName("CREATED")->SetAsString("2024-05-06");
    // The text that cannot be converted spoils neither the record nor the state: the insert goes
    // on and can be posted.
    EXPECT_THROW(client_->FieldByName("AMOUNT")->SetAsString("abc"), EConvertError);
    client_->Post();
    EXPECT_EQ(client_->RecNo(), 6);
    EXPECT_EQ(client_->FieldByName("CREATED")->Value(), QVariant(QDate(2024, 5, 6)));
    // An inserted record has no original, so its old value is Null although ID now holds 6.
    EXPECT_TRUE(VarIsNull(client_->FieldByName("ID")->OldValue()));

    client_->SetRecNo(1);
    // Insert puts the new record before the current one, where Append put it at the end, so 0
    // comes ahead of 1.
    client_->Insert();
    client_->FieldByName("ID")->SetAsInteger(0);
    client_->Post();
    EXPECT_EQ(Ids(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));

    // With 0 in front, record 4 is the one with ID 3.
    client_->SetRecNo(4);
    client_->Delete();
    EXPECT_EQ(client_->FieldByName("ID")->AsInteger(), 4) << "the next record becomes current";
    EXPECT_EQ(Ids(), (std::vector<int>{0, 1, 2, 4, 5, 6}));
    // The edited row 2, the new 6 and 0, and the deleted 3. The cancelled edit adds nothing.
    EXPECT_EQ(client_->ChangeCount(), 4);

    // An inserted record that is deleted again leaves nothing to apply.
    client_->First();
    client_->Delete();
    EXPECT_EQ(client_->ChangeCount(), 3);

    // Takes back the three changes left: 3 returns to its old place, 6 goes, and row 2 has its
    // first values again.
    client_->CancelUpdates();
    EXPECT_EQ(client_->ChangeCount(), 0);
    EXPECT_EQ(Ids(), (std::vector<int>{1, 2, 3, 4, 5}));
    client_->SetRecNo(2);
    EXPECT_EQ(client_->FieldByName("NAME")->AsString(), "Beta");
    EXPECT_TRUE(client_->FieldByName("AMOUNT")->IsNull());
}

// Uses the query directly, without provider or client. It can be browsed but not edited, and its
// open starts the transaction that the test then commits.
TEST_P(ClientDataSetTest, QueryOpensInItsTransactionAndCannotBeEdited)
{
    query_->Open();
    EXPECT_TRUE(transaction_->Active()) << "opening starts the transaction";
    EXPECT_EQ(query_->RecordCount(), 5);
    EXPECT_EQ(query_->FieldByName("name")->AsString(), "Alpha");
    EXPECT_THROW(query_->Edit(), EDatabaseError);

    // New SQL closes the query and brings new parameters.
    query_->SQL()->SetText("SELECT NAME FROM ITEMS WHERE ID = :id");
    // The text set above has closed the query, so it must be opened again after the parameter has
    // its value.
    EXPECT_FALSE(query_->Active());
    ASSERT_EQ(query_->Params()->Count(), 1);
    query_->Params()->ParamByName("id")->SetValue(4);
    query_->Open();
    EXPECT_EQ(query_->FieldByName("NAME")->AsString(), "delta");
    query_->Close();
    transaction_->Commit();
    EXPECT_FALSE(transaction_->Active());

    query_->SQL()->SetText("SELECT NOPE FROM ITEMS");
    // The unknown column is reported by the open itself, which leaves the query closed.
    EXPECT_THROW(query_->Open(), EDatabaseError);
    EXPECT_FALSE(query_->Active());
}

// Builds a form description as text, turns it into binary and loads it into an empty component.
// The data sets marked active must be open once loading is done.
TEST_P(ClientDataSetTest, AFormDescriptionOpensItsDataWhenLoaded)
{
    // Serves to collect the connection settings of the current test database, which are then
    // copied into the description.
    TIBDatabase settings(nullptr);
    ConnectTo(settings, Database());
    QString params;
    // Each parameter becomes one quoted line of the string list below.
    for (int i = 0; i < settings.Params()->Count(); ++i)
        params += "      '" + settings.Params()->Get(i) + "'\n";
    // The objects refer to others that come later, as Database1 does to Transaction1, and Query1
    // sets Active before its Database and SQL. Opening therefore has to wait until the references
    // are resolved and the properties read. Query1's own SQL differs from the client's command, so
    // the result shows which of the two was run.
    const QString text = "object Form1: TComponent\n"
                         "  object Database1: TIBDatabase\n"
                         "    DatabaseName = '" +
                         settings.DatabaseName() +
                         "'\n"
                         "    DriverName = '" +
                         settings.DriverName() +
                         "'\n"
                         "    Params.Strings = (\n" +
                         params +
                         "    )\n"
                         "    DefaultTransaction = Transaction1\n"
                         "  end\n"
                         "  object Transaction1: TIBTransaction\n"
                         "    DefaultDatabase = Database1\n"
                         "  end\n"
                         "  object Query1: TIBQuery\n"
                         "    Active = True\n"
                         "    Database = Database1\n"
                         "    SQL.Strings = (\n"
                         "      'SELECT ID, NAME FROM ITEMS WHERE ID < :limit')\n"
                         "    Params = <\n"
                         "      item\n"
                         "        Name = 'limit'\n"
                         "        DataType = ftInteger\n"
                         "      end>\n"
                         "  end\n"
                         "  object Provider1: TDataSetProvider\n"
                         "    DataSet = Query1\n"
                         "  end\n"
                         "  object ClientDataSet1: TClientDataSet\n"
                         "    Active = True\n"
                         "    Aggregates = <>\n"
                         "    Params = <>\n"
                         "    CommandText = 'SELECT ID FROM ITEMS ORDER BY ID DESC'\n"
                         "    ProviderName = 'Provider1'\n"
                         "  end\n"
                         "end\n";
    TMemoryStream input(text.toUtf8());
    TMemoryStream binary;
    ObjectTextToBinary(input, binary);
    // Writing left the position at the end of the stream, so it goes back to the start before the
    // component is read.
    binary.SetPosition(0);
    TComponent form(nullptr);
    binary.ReadComponent(&form);

    auto *client = qobject_cast<TClientDataSet *>(form.FindComponent("ClientDataSet1"));
    ASSERT_NE(client, nullptr);
    ASSERT_TRUE(client->Active());
    EXPECT_EQ(client->RecordCount(), 5);
    // Row 5 comes first because of the descending order, which is in the client's command and not
    // in Query1's SQL.
    EXPECT_EQ(client->FieldByName("ID")->AsInteger(), 5);
    auto *query = qobject_cast<TIBQuery *>(form.FindComponent("Query1"));
    ASSERT_NE(query, nullptr);
    EXPECT_TRUE(query->SQL()->Text().contains("DESC")) << "the client's command reached it";
    EXPECT_FALSE(query->Active()) << "the provider closes what it opened";
}

// Runs the tests above once for each kind that TestDatabaseKinds gives, and TestDatabaseKindName
// supplies the suffix of the test's name.
INSTANTIATE_TEST_SUITE_P(AllDatabases, ClientDataSetTest, testing::ValuesIn(TestDatabaseKinds()),
                         TestDatabaseKindName);

} // namespace
} // namespace zel::test
