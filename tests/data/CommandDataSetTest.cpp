/*
 * Exercises a command dataset's actions on each kind of test database: opening, executing,
 * fetching a single value, resetting the view and changing the text. Each test acts through
 * command_, directly or by its IZELCommandDataSet interface, then checks the dataset's own state
 * and often the transaction or the table as well. The five ITEMS rows of the fixture are the
 * starting data, so expected counts and values follow from them. The provider tests swap in one
 * that cannot work, so that success or failure shows which provider a call went through.
 */
#include "CommandDataSetFixture.h"

#include <zel/platform/db/DBExceptions.h>
#include <zel/platform/db/TLocalAppServer.h>
#include <zel/platform/db/FieldValue.h>

#include <functional>
#include <optional>

namespace zel::test {
namespace {

using CommandDataSetTest = CommandDataSetFixture;

// Gives null both when the dataset has no server and when the server is not a TLocalAppServer, so
// a comparison with an expected provider then fails instead of crashing.
TCustomProvider *ProviderOf(const TCustomClientDataSet &dataSet)
{
    const auto *server = dynamic_cast<const TLocalAppServer *>(dataSet.AppServer());
    return server != nullptr ? server->Provider() : nullptr;
}

TEST_P(CommandDataSetTest, GetSQLValueGivesTheFirstFieldOfTheFirstRecordOrNull)
{
    struct ValueCase
    {
        const char *sql;
        std::optional<QString> value; // nullopt: Null
        int records;                  // left open in the dataset
    };
    // The first column counts, not the first non-null one: from ID 3 up, AMOUNT leads and gives
    // "30", while in descending order the first record is ID 5, whose NAME is NULL, so the result
    // is Null despite five records. No record and a NULL field both give Null; only the record
    // count tells them apart.
    const ValueCase cases[] = {
        {"SELECT NAME FROM ITEMS WHERE ID = 1", "Alpha", 1},
        {"SELECT NAME FROM ITEMS WHERE ID = 99", std::nullopt, 0},
        {"SELECT AMOUNT FROM ITEMS WHERE ID = 2", std::nullopt, 1},
        {"SELECT AMOUNT, NAME, ID FROM ITEMS WHERE ID >= 3 ORDER BY ID", "30", 3},
        {"SELECT NAME, AMOUNT FROM ITEMS ORDER BY ID DESC", std::nullopt, 5},
        {"SELECT COUNT(*) FROM ITEMS", "5", 1},
    };
    IZELCommandDataSet &commands = *command_;
    for (const ValueCase &c : cases) {
        SCOPED_TRACE(c.sql);
        const QVariant value = commands.GetSQLValue(c.sql);
        EXPECT_EQ(VarIsNull(value), !c.value.has_value()) << value.toString().toStdString();
        if (c.value) {
            EXPECT_EQ(value.toString(), *c.value);
        }
        EXPECT_TRUE(command_->Active()) << "the dataset stays open";
        EXPECT_EQ(command_->RecordCount(), c.records);
        EXPECT_EQ(commands.GetText(), c.sql);
        // The action has committed although its records are still open and readable.
        EXPECT_FALSE(transaction_->Active());
    }
}

// The values of Params go with every run of a text; a parameter keeps its value while the texts
// that follow still name it.
TEST_P(CommandDataSetTest, TheSameTextRunsWithTheCurrentParameterValues)
{
    const QString select = "SELECT NAME FROM ITEMS WHERE ID = :id";
    // The text goes in first because Params takes its id parameter from it, and the loop looks
    // that up before anything has run.
    command_->SetText(select);
    // With a Null id the condition ID = NULL matches no row, so the result is Null; the case after
    // it shows that the Null does not stick.
    const std::pair<QVariant, std::optional<QString>> cases[] = {
        {1, "Alpha"}, {3, "Gamma"}, {QVariant(), std::nullopt}, {4, "delta"}};
    for (const auto &[id, name] : cases) {
        SCOPED_TRACE(id.toString().toStdString());
        command_->Params()->ParamByName("id")->SetValue(id);
        const QVariant value = command_->GetSQLValue(select);
        EXPECT_EQ(VarIsNull(value), !name.has_value());
        // A Null turns into an empty string here, so the check above is what tells it from an
        // empty name.
        EXPECT_EQ(value.toString(), name.value_or(QString()));
    }
    // The value is set while the SELECT is still the text; the DELETE also names id, so it
    // receives 2.
    command_->Params()->ParamByName("id")->SetValue(2);
    command_->ExecuteSQL("DELETE FROM ITEMS WHERE ID = :id");
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM ITEMS WHERE ID = 2").toInt(), 0);
}

// Each open reads the text afresh: what another connection changed in the table shows.
TEST_P(CommandDataSetTest, EachOpenSeesTheTableAsItIsNow)
{
    const QString select = "SELECT * FROM ITEMS WHERE ID = 1";
    command_->OpenSQL(select);
    EXPECT_EQ(command_->FieldCount(), 3);
    command_->Close();
    Exec("ALTER TABLE ITEMS ADD EXTRA INTEGER");
    Exec("UPDATE ITEMS SET EXTRA = 7, NAME = 'First' WHERE ID = 1");
    command_->OpenSQL(select);
    ASSERT_EQ(command_->FieldCount(), 4);
    EXPECT_EQ(command_->FieldByName("EXTRA")->AsInteger(), 7);
    EXPECT_EQ(command_->FieldByName("NAME")->AsString(), "First");
}

TEST_P(CommandDataSetTest, ExecuteSQLRunsTheTextAndLeavesTheDatasetClosed)
{
    IZELCommandDataSet &commands = *command_;
    // Opened beforehand so that the closed state below is the work of ExecuteSQL.
    commands.OpenSQL("SELECT ID FROM ITEMS");
    ASSERT_TRUE(command_->Active());
    commands.ExecuteSQL("INSERT INTO ITEMS (ID, NAME) VALUES (6, 'Zeta')");
    EXPECT_FALSE(command_->Active());
    EXPECT_EQ(commands.GetText(), "INSERT INTO ITEMS (ID, NAME) VALUES (6, 'Zeta')");
    // The second connection sees the row only if the insert was committed.
    EXPECT_EQ(NameSeenByOther(6), "Zeta");
    commands.ExecuteSQL("DELETE FROM ITEMS WHERE ID > 3");
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM ITEMS").toInt(), 3);
}

TEST_P(CommandDataSetTest, EachActionStartsFromAPlainView)
{
    IZELCommandDataSet &commands = *command_;
    const std::pair<const char *, std::function<void()>> actions[] = {
        {"OpenSQL", [&] { commands.OpenSQL("SELECT ID, NAME FROM ITEMS ORDER BY ID"); }},
        {"ExecuteSQL", [&] { commands.ExecuteSQL("UPDATE ITEMS SET AMOUNT = 1 WHERE ID = 9"); }},
        {"GetSQLValue", [&] { commands.GetSQLValue("SELECT ID, NAME FROM ITEMS ORDER BY ID"); }},
        {"ResetView", [&] { commands.ResetView(); }},
        {"ResetView on a closed dataset",
         [&] {
             command_->Close();
             commands.ResetView();
         }},
    };
    // Every round builds the same filtered, sorted view again, since the action before it cleared
    // that view.
    for (const auto &[name, action] : actions) {
        SCOPED_TRACE(name);
        commands.OpenSQL("SELECT ID, NAME FROM ITEMS ORDER BY ID");
        command_->IndexDefs()->Add("ByName", "NAME", ixDescending);
        command_->SetIndexName("ByName");
        command_->SetFilter("ID < 4");
        command_->SetFiltered(true);
        // ID < 4 leaves Alpha, Beta and Gamma, and the descending index puts Gamma first.
        // Asserting this proves the view was in force before the action had to clear it.
        ASSERT_EQ(command_->RecordCount(), 3);
        ASSERT_EQ(command_->FieldByName("NAME")->AsString(), "Gamma");

        action();
        EXPECT_TRUE(command_->Filter().isEmpty());
        EXPECT_FALSE(command_->Filtered());
        EXPECT_EQ(command_->IndexDefs()->Count(), 0);
        EXPECT_TRUE(command_->IndexName().isEmpty());
        // ExecuteSQL and the reset of a closed dataset leave no records to look at; the other
        // actions do.
        if (command_->Active()) {
            EXPECT_EQ(command_->RecordCount(), 5);
            EXPECT_EQ(command_->FieldByName("ID")->AsInteger(), 1) << "read order, unfiltered";
        }
    }
}

TEST_P(CommandDataSetTest, SetTextClosesAndTheTextServesTheNextOpen)
{
    IZELCommandDataSet &commands = *command_;
    commands.OpenSQL("SELECT ID FROM ITEMS");
    commands.SetText("SELECT ID, NAME FROM ITEMS WHERE ID > 3");
    EXPECT_FALSE(command_->Active());
    EXPECT_EQ(command_->FieldCount(), 0) << "the records and their fields are gone";
    EXPECT_EQ(command_->CommandText(), "SELECT ID, NAME FROM ITEMS WHERE ID > 3");
    command_->Open();
    EXPECT_EQ(command_->RecordCount(), 2);
    // The dataset was opened by Open rather than by OpenSQL, and the test ends the transaction
    // itself.
    transaction_->Commit();

    // The published text is the same command text; only writing it through text closes.
    EXPECT_EQ(command_->property("text").toString(), commands.GetText());
    command_->SetCommandText("SELECT ID FROM ITEMS");
    EXPECT_TRUE(command_->Active());
    EXPECT_EQ(command_->property("text").toString(), "SELECT ID FROM ITEMS");
    // setProperty returns true only for a declared property, so this also fails if text were
    // merely a dynamic one.
    ASSERT_TRUE(command_->setProperty("text", QStringLiteral("SELECT NAME FROM ITEMS")));
    EXPECT_FALSE(command_->Active());
    EXPECT_EQ(command_->CommandText(), "SELECT NAME FROM ITEMS");
    EXPECT_EQ(commands.GetDataSet(), command_);
}

TEST_P(CommandDataSetTest, EveryOpenAndExecuteGoesThroughTheProviderAfresh)
{
    // A provider without a dataset fails every call: reaching it means no hand-over happened.
    auto *unusable = new TDataSetProvider(owner_.get());
    unusable->SetName("Unusable");

    command_->SetProvider(unusable);
    command_->OpenSQL("SELECT ID FROM ITEMS");
    EXPECT_EQ(ProviderOf(*command_), provider_);
    EXPECT_EQ(command_->RecordCount(), 5);

    // The unusable provider has to be assigned again before each step, because the open before it
    // put provider_ back.
    command_->SetProvider(unusable);
    command_->Close();
    EXPECT_EQ(ProviderOf(*command_), unusable) << "closing hands nothing over";
    command_->Open();
    EXPECT_EQ(ProviderOf(*command_), provider_);
    transaction_->Commit();

    command_->SetProvider(unusable);
    command_->ExecuteSQL("DELETE FROM ITEMS WHERE ID = 5");
    EXPECT_EQ(ProviderOf(*command_), provider_);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM ITEMS").toInt(), 4);
}

TEST_P(CommandDataSetTest, WithoutADataSetProviderTheDatasetKeepsItsOwnConnection)
{
    // With no dataset provider to hand over, the dataset uses whatever provider it was given,
    // first by name and then by assignment.
    command_->SetDataSetProvider(nullptr);
    command_->SetProviderName("Provider1");
    EXPECT_EQ(command_->GetSQLValue("SELECT NAME FROM ITEMS WHERE ID = 3").toString(), "Gamma");

    auto *unusable = new TDataSetProvider(owner_.get());
    unusable->SetName("Unusable");
    command_->SetProvider(unusable);
    try {
        command_->ExecuteSQL("DELETE FROM ITEMS");
        FAIL() << "executed without a dataset";
    } catch (const EDatabaseError &error) {
        EXPECT_EQ(error.Message(), "Unusable: no dataset is assigned") << "passed on unchanged";
    }
    // The DELETE has no condition, so five remaining rows show that it never reached the table.
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM ITEMS").toInt(), 5);
}

INSTANTIATE_TEST_SUITE_P(AllDatabases, CommandDataSetTest, testing::ValuesIn(TestDatabaseKinds()),
                         TestDatabaseKindName);

} // namespace
} // namespace zel::test
