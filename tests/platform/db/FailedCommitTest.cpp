#include "support/DataSetFixture.h"
#include "support/DatabaseFailure.h"

#include <zel/platform/db/DBExceptions.h>

#include <QSqlQuery>
#include <functional>
#include <memory>

namespace zel::test {
namespace {

// Commits that the database refuses while ITEMS holds a row named 'refused': a deferred foreign
// key on SQLite, a commit trigger on Firebird. After each, the transaction has ended with nothing
// of it kept, the session goes on, and the error names the refusal itself.
class FailedCommitTest : public DataSetFixture
{
protected:
    void CreateTables() override
    {
        DataSetFixture::CreateTables();
        if (Sqlite()) {
            Exec("CREATE TABLE PARENTS (ID INTEGER PRIMARY KEY)");
            Exec("CREATE TABLE ORPHANS (PARENT INTEGER REFERENCES PARENTS (ID) "
                 "DEFERRABLE INITIALLY DEFERRED)");
            Exec("CREATE TRIGGER REFUSE_UPDATE AFTER UPDATE ON ITEMS WHEN NEW.NAME = 'refused' "
                 "BEGIN INSERT INTO ORPHANS VALUES (0); END");
        } else {
            RefuseCommitsWhen("ITEMS", "NAME = 'refused'");
        }
    }

    bool Sqlite() const { return GetParam().driver == "QSQLITE"; }
    const char *Refusal() const
    {
        return Sqlite() ? "FOREIGN KEY constraint failed" : "the commit is refused";
    }

    // SQLite checks foreign keys only when the connection asks, outside a transaction.
    void Connect(TIBDatabase &database)
    {
        database.Open();
        if (Sqlite()) {
            ASSERT_TRUE(QSqlQuery(database.Connection()).exec("PRAGMA foreign_keys = ON"));
        }
    }

    void Update(int id, const QString &name)
    {
        query_->SQL()->SetText("UPDATE ITEMS SET NAME = :name WHERE ID = :id");
        query_->Params()->ParamByName("name")->SetValue(name);
        query_->Params()->ParamByName("id")->SetValue(id);
        query_->ExecSQL();
    }
};

TEST_P(FailedCommitTest, ARefusedCommitEndsTheTransactionAndTheSessionGoesOn)
{
    Connect(*database_);
    transaction_->StartTransaction();
    Update(1, "refused");
    const QString message = DatabaseFailure([&] { transaction_->Commit(); });
    EXPECT_TRUE(message.contains(Refusal())) << message.toStdString();
    EXPECT_FALSE(transaction_->Active());
    EXPECT_EQ(database_->ActiveTransaction(), nullptr);
    EXPECT_NO_THROW(transaction_->Rollback()) << "the usual answer to a failed commit";
    EXPECT_THROW(transaction_->Rollback(), EDatabaseError) << "only once";
    EXPECT_EQ(Scalar("SELECT NAME FROM ITEMS WHERE ID = 1").toString(), "Alpha");

    Update(2, "next");
    ASSERT_TRUE(transaction_->Active());
    transaction_->Commit();
    EXPECT_EQ(Scalar("SELECT NAME FROM ITEMS WHERE ID = 2").toString(), "next");
    EXPECT_NO_THROW(database_->Close());
    EXPECT_FALSE(database_->Connected());
}

// What ApplyUpdates reports: the refusal, with the change log kept; once the cause is gone, the
// retry stores the change and commits it.
TEST_P(FailedCommitTest, ApplyUpdatesRetriesAfterARefusedCommit)
{
    Connect(*database_);
    OpenClient();
    client_->SetRecNo(1);
    client_->Edit();
    client_->FieldByName("NAME")->SetAsString("refused");
    client_->Post();
    const QString message = DatabaseFailure([&] { client_->ApplyUpdates(-1); });
    EXPECT_TRUE(message.contains(Refusal())) << message.toStdString();
    EXPECT_FALSE(message.contains("SAVEPOINT", Qt::CaseInsensitive)) << message.toStdString();
    EXPECT_EQ(client_->ChangeCount(), 1);
    EXPECT_FALSE(transaction_->Active());

    client_->Edit();
    client_->FieldByName("NAME")->SetAsString("accepted");
    client_->Post();
    EXPECT_EQ(client_->ApplyUpdates(-1), 0);
    EXPECT_EQ(client_->ChangeCount(), 0);
    EXPECT_FALSE(transaction_->Active());
    EXPECT_EQ(Scalar("SELECT NAME FROM ITEMS WHERE ID = 1").toString(), "accepted");
}

// Closing or freeing while the default commit would be refused, each way a program ends: Close
// reports the refusal and still closes; nothing raises out of a destructor; nothing of the refused
// transaction is kept.
TEST_P(FailedCommitTest, EndingTheProgramWithARefusedCommitIsClean)
{
    struct TEnding
    {
        const char *name;
        bool closeRaises;
        std::function<void(std::unique_ptr<TComponent> &, TIBDatabase *, TIBTransaction *)> end;
    };
    const TEnding endings[] = {
        {"close", true, [](auto &, TIBDatabase *database, auto *) { database->Close(); }},
        {"free the transaction first", false,
         [](auto &owner, auto *, TIBTransaction *transaction) {
             delete transaction;
             owner.reset();
         }},
        {"free the database first", false,
         [](auto &owner, TIBDatabase *database, auto *) {
             delete database;
             owner.reset();
         }},
    };
    for (const TEnding &ending : endings) {
        SCOPED_TRACE(ending.name);
        auto owner = std::make_unique<TComponent>(nullptr);
        auto *database = new TIBDatabase(owner.get());
        ConnectTo(*database, Database());
        auto *transaction = new TIBTransaction(owner.get());
        transaction->SetDefaultDatabase(database);
        database->SetDefaultTransaction(transaction);
        Connect(*database);
        transaction->StartTransaction();
        {
            QSqlQuery update(database->Connection());
            ASSERT_TRUE(update.exec("UPDATE ITEMS SET NAME = 'refused' WHERE ID = 3"));
        }

        if (ending.closeRaises) {
            const QString message =
                DatabaseFailure([&] { ending.end(owner, database, transaction); });
            EXPECT_TRUE(message.contains(Refusal())) << message.toStdString();
            EXPECT_FALSE(database->Connected());
            EXPECT_FALSE(transaction->Active());
        } else {
            EXPECT_NO_THROW(ending.end(owner, database, transaction));
        }
        owner.reset();
        EXPECT_EQ(Scalar("SELECT COUNT(*) FROM ITEMS WHERE NAME = 'refused'").toInt(), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(AllDatabases, FailedCommitTest, testing::ValuesIn(TestDatabaseKinds()),
                         TestDatabaseKindName);

} // namespace
} // namespace zel::test
