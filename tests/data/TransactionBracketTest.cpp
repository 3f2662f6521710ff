#include "CommandDataSetFixture.h"

#include <zel/platform/db/DBExceptions.h>

#include <functional>
#include <string>

namespace zel::test {
namespace {

using TransactionBracketTest = CommandDataSetFixture;

enum class Action { Execute, Open };

struct BracketCase
{
    const char *name;
    Action action;
    bool source;        // SourceIBDataSet is set
    bool commitEach;    // CommitEachAction
    bool runningBefore; // a transaction with a change of its own (row 2) runs before the action
    // Seen from the second connection after the action, and still there after a rollback.
    bool earlierCommitted;
    bool actionCommitted; // the command's change (row 1); Execute only
    bool runningAfter;
};

// The command's change is row 1's NAME; the change made before it, in a running transaction,
// is row 2's. What the second connection sees, and what a rollback leaves, tells what was
// committed when.
TEST_P(TransactionBracketTest, EachCaseCommitsAndStartsAsItsSettingsSay)
{
    const BracketCase cases[] = {
        {"execute, no source, running", Action::Execute, false, true, true, false, false, true},
        {"execute, no source, none running", Action::Execute, false, true, false, false, false,
         true},
        {"execute, commit each, running", Action::Execute, true, true, true, true, true, false},
        {"execute, commit each, none running", Action::Execute, true, true, false, false, true,
         false},
        {"execute, no commit, running", Action::Execute, true, false, true, false, false, true},
        {"execute, no commit, none running", Action::Execute, true, false, false, false, false,
         true},
        {"open, no source, running", Action::Open, false, true, true, false, false, true},
        {"open, commit each, running", Action::Open, true, true, true, true, false, false},
        {"open, commit each, none running", Action::Open, true, true, false, false, false, false},
        {"open, no commit, running", Action::Open, true, false, true, false, false, true},
        {"open, no commit, none running", Action::Open, true, false, false, false, false, true},
    };
    IZELCommandDataSet &commands = *command_;
    for (const BracketCase &c : cases) {
        SCOPED_TRACE(c.name);
        Exec("UPDATE ITEMS SET NAME = 'Alpha' WHERE ID = 1");
        Exec("UPDATE ITEMS SET NAME = 'Beta' WHERE ID = 2");
        command_->SetSourceIBDataSet(c.source ? query_ : nullptr);
        command_->SetCommitEachAction(c.commitEach);
        if (c.runningBefore) {
            ExecInTransaction("UPDATE ITEMS SET NAME = 'earlier' WHERE ID = 2");
            ASSERT_TRUE(transaction_->Active());
        }

        if (c.action == Action::Execute) {
            commands.ExecuteSQL("UPDATE ITEMS SET NAME = 'command' WHERE ID = 1");
            EXPECT_FALSE(command_->Active());
        } else {
            commands.OpenSQL("SELECT ID, NAME FROM ITEMS ORDER BY ID");
            EXPECT_TRUE(command_->Active());
            EXPECT_EQ(command_->RecordCount(), 5);
            EXPECT_EQ(command_->FieldByName("ID")->AsInteger(), 1) << "on the first record";
            EXPECT_EQ(command_->FieldByName("NAME")->AsString(), "Alpha");
        }
        EXPECT_EQ(transaction_->Active(), c.runningAfter);
        const QString earlier = c.runningBefore && c.earlierCommitted ? "earlier" : "Beta";
        const QString command = c.actionCommitted ? "command" : "Alpha";
        EXPECT_EQ(NameSeenByOther(2), earlier);
        EXPECT_EQ(NameSeenByOther(1), command);

        if (transaction_->Active())
            transaction_->Rollback();
        EXPECT_EQ(NameSeenByOther(2), earlier);
        EXPECT_EQ(NameSeenByOther(1), command);
        command_->Close();
    }
}

// The open of GetSQLValue is bracketed as well: the value comes from the new transaction.
TEST_P(TransactionBracketTest, GetSQLValueCommitsTheRunningTransactionFirst)
{
    ExecInTransaction("UPDATE ITEMS SET NAME = 'earlier' WHERE ID = 2");
    EXPECT_EQ(command_->GetSQLValue("SELECT NAME FROM ITEMS WHERE ID = 2").toString(), "earlier");
    EXPECT_FALSE(transaction_->Active());
    EXPECT_EQ(NameSeenByOther(2), "earlier");
}

// A failed action with CommitEachAction ran alone in its transaction: it is rolled back at once,
// so it holds no locks, and the next action starts afresh. Without CommitEachAction the
// transaction carries earlier work: it stays running with that work, and nothing is rolled back.
TEST_P(TransactionBracketTest, AFailedActionEndsOnlyATransactionOfItsOwn)
{
    const std::pair<const char *, std::function<void()>> failures[] = {
        {"execute of a duplicate key",
         [&] { command_->ExecuteSQL("INSERT INTO ITEMS (ID, NAME) VALUES (1, 'twice')"); }},
        {"open of an unknown column",
         [&] { command_->OpenSQL("SELECT NO_SUCH_COLUMN FROM ITEMS"); }},
        {"value of an unknown table",
         [&] { command_->GetSQLValue("SELECT ID FROM NO_SUCH_TABLE"); }},
    };
    int round = 0;
    for (const bool commitEach : {true, false}) {
        command_->SetCommitEachAction(commitEach);
        for (const auto &[name, fail] : failures) {
            SCOPED_TRACE(std::string(name) + (commitEach ? ", committing each action" : ""));
            const QString mine = QStringLiteral("kept %1").arg(++round);
            ASSERT_FALSE(transaction_->Active());
            if (!commitEach)
                ExecInTransaction("UPDATE ITEMS SET NAME = '" + mine + "' WHERE ID = 2");
            EXPECT_THROW(fail(), EDatabaseError);
            EXPECT_EQ(transaction_->Active(), !commitEach);
            EXPECT_FALSE(command_->Active());
            EXPECT_EQ(NameSeenByOther(2), "Beta") << "nothing committed";
            if (!commitEach) {
                transaction_->Commit();
                EXPECT_EQ(NameSeenByOther(2), mine) << "the earlier work is kept";
                Exec("UPDATE ITEMS SET NAME = 'Beta' WHERE ID = 2");
            }
            // The session goes on: another connection may write, and the next action works.
            Exec("UPDATE ITEMS SET AMOUNT = 7 WHERE ID = 3");
            EXPECT_EQ(command_->GetSQLValue("SELECT AMOUNT FROM ITEMS WHERE ID = 3").toInt(), 7);
            if (transaction_->Active())
                transaction_->Commit();
            EXPECT_EQ(Scalar("SELECT COUNT(*) FROM ITEMS").toInt(), 5);
        }
    }
}

// When the transaction cannot start, the action stops before it touches the dataset.
TEST_P(TransactionBracketTest, AnActionWhoseTransactionCannotStartChangesNothing)
{
    const QString select = "SELECT ID, NAME FROM ITEMS ORDER BY ID";
    command_->OpenSQL(select);
    command_->SetFilter("ID > 2");
    command_->SetFiltered(true);
    ASSERT_EQ(command_->RecordCount(), 3);

    // A connection runs one transaction at a time: this one keeps the command's from starting.
    TIBTransaction blocker(owner_.get());
    blocker.SetDefaultDatabase(database_);
    blocker.StartTransaction();
    EXPECT_THROW(command_->ExecuteSQL("DELETE FROM ITEMS"), EDatabaseError);
    EXPECT_THROW(command_->OpenSQL("SELECT ID FROM ITEMS WHERE ID = 1"), EDatabaseError);
    EXPECT_TRUE(command_->Active());
    EXPECT_EQ(command_->CommandText(), select);
    EXPECT_EQ(command_->Filter(), "ID > 2");
    EXPECT_TRUE(command_->Filtered());
    EXPECT_EQ(command_->RecordCount(), 3);
    blocker.Rollback();
    EXPECT_FALSE(transaction_->Active());

    // A source without a transaction stops the action the same way, with a reason.
    TIBQuery orphan(owner_.get());
    orphan.SetName("Orphan");
    command_->SetSourceIBDataSet(&orphan);
    try {
        command_->ExecuteSQL("DELETE FROM ITEMS");
        FAIL() << "ran without the source's transaction";
    } catch (const EDatabaseError &error) {
        EXPECT_EQ(error.Message(), "Command1: the source dataset Orphan has no transaction");
    }
    command_->SetSourceIBDataSet(nullptr);
    EXPECT_TRUE(command_->Active());
    EXPECT_EQ(command_->CommandText(), select);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM ITEMS").toInt(), 5);
}

INSTANTIATE_TEST_SUITE_P(AllDatabases, TransactionBracketTest,
                         testing::ValuesIn(TestDatabaseKinds()), TestDatabaseKindName);

} // namespace
} // namespace zel::test
