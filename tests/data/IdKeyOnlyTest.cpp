/*
 * Checks how the IdKeyOnly flag lets updates find their rows by the ID field alone. Setting it to
 * true acts on the references present at that moment: the provider's update mode becomes key-only,
 * and one source dataset gets an AfterOpen handler. When that source opens, the handler marks the
 * ID field as key, and the command dataset's fields show the mark. The order therefore matters:
 * references first, then the flag, then the open.
 */
#include "CommandDataSetFixture.h"

#include <zel/platform/db/DBExceptions.h>

namespace zel::test {
namespace {

using IdKeyOnlyTest = CommandDataSetFixture;

// The flags of a field that was not marked: updates write it and may use it to find the row. A
// marked field has pfInKey alone, so it is never written.
const TProviderFlags Unmarked = TProviderFlags(pfInUpdate) | pfInWhere;

TEST_P(IdKeyOnlyTest, ReachesOnlyTheReferencesSetWhenItTurnsTrue)
{
    auto *second = new TIBQuery(owner_.get());
    second->SetDatabase(database_);
    int secondOpens = 0;
    second->AfterOpen = [&](TDataSet *) { ++secondOpens; };

    // No reference: the flag alone.
    command_->SetDataSetProvider(nullptr);
    // Both references made by the fixture must go, or the flag would reach provider_ and query_.
    command_->SetSourceIBDataSet(nullptr);
    command_->SetIdKeyOnly(true);
    EXPECT_TRUE(command_->IdKeyOnly());
    EXPECT_EQ(provider_->UpdateMode(), upWhereAll);
    EXPECT_FALSE(query_->AfterOpen);

    // The provider alone: its update mode.
    command_->SetIdKeyOnly(false);
    command_->SetDataSetProvider(provider_);
    command_->SetIdKeyOnly(true);
    EXPECT_EQ(provider_->UpdateMode(), upWhereKeyOnly);
    EXPECT_FALSE(query_->AfterOpen);

    // Both sources: only the InterBase one is hooked, and its opens mark both.
    command_->SetSourceIBDataSet(query_);
    command_->SetSourceDataSet(second);
    // The flag is already true at this point; setting it again still hooks the source that was
    // added since.
    command_->SetIdKeyOnly(true);
    EXPECT_TRUE(query_->AfterOpen);
    second->SQL()->SetText("SELECT NAME, ID FROM ITEMS");
    second->Open();
    EXPECT_EQ(secondOpens, 1) << "the second source keeps its own handler";
    // This open came before any open of the hooked source, so the field still has its default
    // flags. The OpenSQL below changes them without opening second again.
    EXPECT_EQ(second->FieldByName("ID")->ProviderFlags(), Unmarked);
    command_->OpenSQL("SELECT ID, NAME FROM ITEMS");
    EXPECT_EQ(second->FieldByName("ID")->ProviderFlags(), TProviderFlags(pfInKey));
    EXPECT_EQ(second->FieldByName("NAME")->ProviderFlags(), Unmarked);
    EXPECT_EQ(command_->FieldByName("ID")->ProviderFlags(), TProviderFlags(pfInKey));
    EXPECT_EQ(command_->FieldByName("NAME")->ProviderFlags(), Unmarked);

    // False undoes nothing.
    command_->SetIdKeyOnly(false);
    EXPECT_FALSE(command_->IdKeyOnly());
    EXPECT_EQ(provider_->UpdateMode(), upWhereKeyOnly);
    // The handler is still on query_, so a new open marks ID again although the flag is now false.
    command_->OpenSQL("SELECT ID, NAME FROM ITEMS");
    EXPECT_EQ(command_->FieldByName("ID")->ProviderFlags(), TProviderFlags(pfInKey));
}

TEST_P(IdKeyOnlyTest, WithoutTheInterBaseSourceTheOtherSourceIsHooked)
{
    auto *second = new TIBQuery(owner_.get());
    second->SetDatabase(database_);
    second->SQL()->SetText("SELECT ID, NAME FROM ITEMS");
    int userOpens = 0;
    second->AfterOpen = [&](TDataSet *) { ++userOpens; };
    command_->SetSourceIBDataSet(nullptr);
    command_->SetSourceDataSet(second);
    command_->SetIdKeyOnly(true);
    // Opened directly, without the command dataset: the handler sits on the source itself and runs
    // at its open.
    second->Open();
    EXPECT_EQ(userOpens, 0) << "the handler there is replaced, not chained";
    EXPECT_EQ(second->FieldByName("ID")->ProviderFlags(), TProviderFlags(pfInKey));
    EXPECT_EQ(second->FieldByName("NAME")->ProviderFlags(), Unmarked);
}

// A table without a primary key: only the field that IdKeyOnly marks can find a row. Another
// user changes AMOUNT after the open; the key-only update does not mind, and never writes the key.
TEST_P(IdKeyOnlyTest, TheMarkedFieldAloneFindsTheRowsThatApplyUpdatesWrites)
{
    int round = 0;
    for (const char *column : {"ID", "id", "Id"}) {
        SCOPED_TRACE(column);
        // The quotes keep the spelling, since Firebird turns unquoted names into upper case. The
        // mark has to be set whatever the case of the name.
        const QString id = QStringLiteral("\"%1\"").arg(QLatin1String(column));
        // A table of its own for each spelling: a table that another connection used stays busy.
        const QString table = QStringLiteral("KEYED%1").arg(++round);
        Exec("CREATE TABLE " + table + " (" + id +
             " INTEGER NOT NULL, NAME VARCHAR(20), AMOUNT INTEGER)");
        Exec("INSERT INTO " + table + " VALUES (1, 'one', 10)");
        Exec("INSERT INTO " + table + " VALUES (2, 'two', 20)");
        command_->SetIdKeyOnly(true);
        command_->OpenSQL("SELECT " + id + ", NAME, AMOUNT FROM " + table + " ORDER BY " + id);
        ASSERT_EQ(command_->RecordCount(), 2);
        EXPECT_EQ(command_->Fields()[0]->FieldName(), column);
        EXPECT_EQ(command_->Fields()[0]->ProviderFlags(), TProviderFlags(pfInKey));
        // An update that compared all the values read would look for AMOUNT = 10 in row 1 and find
        // no row.
        Exec("UPDATE " + table + " SET AMOUNT = 11 WHERE " + id + " = 1");

        command_->Edit();
        command_->FieldByName("NAME")->SetAsString("first");
        command_->Post();
        command_->Next();
        command_->Edit();
        // The new key 20 stays in the dataset: without pfInUpdate the field is left out of what is
        // written, and row 2 is found by the old value.
        command_->Fields()[0]->SetAsInteger(20);
        command_->FieldByName("NAME")->SetAsString("second");
        command_->Post();
        EXPECT_EQ(command_->ApplyUpdates(-1), 0);
        EXPECT_EQ(command_->ChangeCount(), 0);
        EXPECT_TRUE(command_->LastReconcileError().isEmpty());
        EXPECT_EQ(Scalar("SELECT NAME FROM " + table + " WHERE " + id + " = 1").toString(),
                  "first");
        // Still 11, so the update wrote only the changed NAME and did not put back the 10 it had
        // read.
        EXPECT_EQ(Scalar("SELECT AMOUNT FROM " + table + " WHERE " + id + " = 1").toInt(), 11);
        EXPECT_EQ(Scalar("SELECT NAME FROM " + table + " WHERE " + id + " = 2").toString(),
                  "second");
        EXPECT_EQ(Scalar("SELECT COUNT(*) FROM " + table + " WHERE " + id + " = 20").toInt(), 0);

        command_->Close();
    }
}

TEST_P(IdKeyOnlyTest, ASourceWithoutAnIdFieldOpensAndNothingIsMarked)
{
    // IDENT begins with ID but must not be taken for it: the whole name has to match.
    Exec("CREATE TABLE CODED (CODE INTEGER NOT NULL, IDENT VARCHAR(20))");
    Exec("INSERT INTO CODED VALUES (1, 'one')");
    command_->SetIdKeyOnly(true);
    command_->OpenSQL("SELECT CODE, IDENT FROM CODED");
    ASSERT_EQ(command_->RecordCount(), 1);
    EXPECT_EQ(command_->FieldByName("CODE")->ProviderFlags(), Unmarked);
    EXPECT_EQ(command_->FieldByName("IDENT")->ProviderFlags(), Unmarked);
    command_->Edit();
    command_->FieldByName("IDENT")->SetAsString("uno");
    command_->Post();
    // The flag has put the provider in key-only mode, yet no field is marked as key. The update is
    // refused instead of running without a condition, and the -1, which sets no limit on errors,
    // does not hold the exception back.
    EXPECT_THROW(command_->ApplyUpdates(-1), EDatabaseError) << "no key to find the row by";
    EXPECT_EQ(Scalar("SELECT IDENT FROM CODED").toString(), "one");
}

INSTANTIATE_TEST_SUITE_P(AllDatabases, IdKeyOnlyTest, testing::ValuesIn(TestDatabaseKinds()),
                         TestDatabaseKindName);

} // namespace
} // namespace zel::test
