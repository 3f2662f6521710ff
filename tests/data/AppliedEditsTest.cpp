#include "CommandDataSetFixture.h"

#include <zel/platform/db/DBExceptions.h>

#include <QSqlQuery>
#include <string>

namespace zel::test {
namespace {

using AppliedEditsTest = CommandDataSetFixture;

// What ApplyUpdates reports applied is in the database once the program has ended, whether the
// command dataset commits each action or not, and whether it was opened by OpenSQL or by a plain
// Open, which leave the transaction of the read running.
TEST_P(AppliedEditsTest, SurviveTheEndOfTheProgram)
{
    int row = 0;
    for (const bool commitEach : {true, false}) {
        for (const bool openSQL : {true, false}) {
            SCOPED_TRACE(std::string(commitEach ? "committing each action" : "one transaction") +
                         (openSQL ? ", OpenSQL" : ", Open"));
            const QString name = QStringLiteral("applied %1").arg(++row);
            command_->SetCommitEachAction(commitEach);
            const QString select = "SELECT ID, NAME FROM ITEMS WHERE ID = 1";
            if (openSQL) {
                command_->OpenSQL(select);
            } else {
                command_->SetText(select);
                command_->Open();
            }
            command_->Edit();
            command_->FieldByName("NAME")->SetAsString(name);
            command_->Post();
            ASSERT_EQ(command_->ApplyUpdates(-1), 0);
            EXPECT_EQ(command_->ChangeCount(), 0);

            // The program ends: its form frees the components.
            owner_.reset();
            EXPECT_EQ(NameSeenByOther(1), name);
            MakeComponents();
        }
    }
}

// A commit that the database refuses inside an action is what the caller sees; the action's
// transaction is gone and the next action works.
TEST_P(AppliedEditsTest, ARefusedCommitDoesNotWedgeTheNextAction)
{
    // A commit-time check on every engine: a deferred foreign key, a commit trigger.
    if (GetParam().driver == "QSQLITE") {
        Exec("CREATE TABLE PARENTS (ID INTEGER PRIMARY KEY)");
        Exec("CREATE TABLE ORPHANS (PARENT INTEGER REFERENCES PARENTS (ID) "
             "DEFERRABLE INITIALLY DEFERRED)");
        // The connection checks foreign keys only when it asks, outside a transaction.
        database_->Open();
        ASSERT_TRUE(QSqlQuery(database_->Connection()).exec("PRAGMA foreign_keys = ON"));
    } else {
        Exec("CREATE TABLE ORPHANS (PARENT INTEGER)");
        RefuseCommitsWhen("ORPHANS", "1 = 1");
    }
    try {
        command_->ExecuteSQL("INSERT INTO ORPHANS (PARENT) VALUES (0)");
        FAIL() << "the commit was not refused";
    } catch (const EDatabaseError &error) {
        EXPECT_TRUE(error.Message().contains(GetParam().driver == "QSQLITE"
                                                 ? "FOREIGN KEY constraint failed"
                                                 : "the commit is refused"))
            << error.Message().toStdString();
    }
    EXPECT_FALSE(transaction_->Active());
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM ORPHANS").toInt(), 0);
    command_->ExecuteSQL("UPDATE ITEMS SET NAME = 'next' WHERE ID = 1");
    EXPECT_EQ(NameSeenByOther(1), "next");
    EXPECT_EQ(command_->GetSQLValue("SELECT COUNT(*) FROM ORPHANS").toInt(), 0);
}

INSTANTIATE_TEST_SUITE_P(AllDatabases, AppliedEditsTest, testing::ValuesIn(TestDatabaseKinds()),
                         TestDatabaseKindName);

} // namespace
} // namespace zel::test
