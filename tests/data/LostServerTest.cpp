#include "CommandDataSetFixture.h"
#include "support/TcpRelay.h"

#include <zel/platform/db/DBExceptions.h>
#include <zel/platform/db/TField.h>

#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <QUuid>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

namespace zel::test {
namespace {

// The server goes away while the command dataset waits inside a call. The components reach the
// server through a relay that the test cuts, which closes their connection as a stopped server
// does. The call is made to wait on a row that the second connection holds locked; a watcher on
// a connection of its own sees, in the server's monitoring tables, that the call's statement runs,
// and only then cuts the relay.
class LostServerTest : public CommandDataSetFixture
{
protected:
    void MakeComponents() override
    {
        CommandDataSetFixture::MakeComponents();
        const ConnectionSettings &settings = Database().Settings();
        if (relay_ == nullptr)
            relay_ = std::make_unique<TcpRelay>(settings.hostName, settings.port);
        database_->SetDatabaseName(
            QStringLiteral("127.0.0.1/%1:%2").arg(relay_->Port()).arg(settings.databaseName));
    }

    void TearDown() override
    {
        if (other_.isOpen())
            other_.rollback();
        CommandDataSetFixture::TearDown();
        relay_.reset();
    }

    // Runs action while the second connection holds row 3 locked; cuts the relay once the
    // server shows a statement of the components' attachment, starting with verb, running.
    // Returns the message of the EDatabaseError that the action raised.
    QString LostDuring(const QString &verb, const std::function<void()> &action)
    {
        // Asked beside the command dataset, whose records hold the changes of one case.
        direct_->SQL()->SetText(Postgres() ? "SELECT pg_backend_pid()"
                                           : "SELECT CURRENT_CONNECTION FROM RDB$DATABASE");
        direct_->Open();
        const QVariant attachment = direct_->Fields()[0]->Value();
        direct_->Close();
        transaction_->Commit();
        EXPECT_TRUE(other_.transaction());
        QSqlQuery lock(other_);
        EXPECT_TRUE(lock.exec("UPDATE ITEMS SET AMOUNT = AMOUNT WHERE ID = 3"))
            << lock.lastError().text().toStdString();

        std::atomic<bool> finished{false};
        std::atomic<bool> seen{false};
        std::thread watcher([&] { seen = Watch(attachment, verb, finished); });
        QString message;
        try {
            action();
            ADD_FAILURE() << "the action went through a cut connection";
        } catch (const EDatabaseError &error) {
            message = error.Message();
        }
        finished = true;
        watcher.join();
        EXPECT_TRUE(seen) << "the action failed before the server showed it running: "
                          << message.toStdString();
        EXPECT_TRUE(other_.rollback());
        relay_->Restore();
        EXPECT_TRUE(message.contains("the connection to the database was lost"))
            << message.toStdString();
        EXPECT_FALSE(message.contains(Database().Settings().password)) << message.toStdString();
        return message;
    }

    // On its own thread and connection, straight to the server.
    bool Watch(const QVariant &attachment, const QString &verb, const std::atomic<bool> &finished)
    {
        const ConnectionSettings &settings = Database().Settings();
        const QString name = QUuid::createUuid().toString(QUuid::Id128);
        bool seen = false;
        {
            QSqlDatabase monitor = QSqlDatabase::addDatabase(settings.driver, name);
            monitor.setHostName(settings.hostName);
            monitor.setPort(settings.port);
            monitor.setDatabaseName(settings.databaseName);
            monitor.setUserName(settings.userName);
            monitor.setPassword(settings.password);
            // Beyond the deadline the action is not going to wait: cutting ends the test
            // rather than leaving it hung on the lock.
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(2);
            if (monitor.open()) {
                while (!seen && !finished && std::chrono::steady_clock::now() < deadline) {
                    monitor.transaction();
                    QSqlQuery query(monitor);
                    // PostgreSQL shows a prepared statement as its EXECUTE: the session's
                    // statement is the one that waits for a lock.
                    query.prepare(Postgres()
                                      ? "SELECT COUNT(*) FROM pg_stat_activity WHERE pid = ? "
                                        "AND state = 'active' AND wait_event_type = 'Lock'"
                                      : "SELECT COUNT(*) FROM MON$STATEMENTS WHERE "
                                        "MON$ATTACHMENT_ID = ? AND MON$STATE = 1 AND "
                                        "MON$SQL_TEXT STARTING WITH ?");
                    query.addBindValue(attachment);
                    if (!Postgres())
                        query.addBindValue(verb);
                    seen = query.exec() && query.next() && query.value(0).toInt() > 0;
                    query.finish();
                    monitor.commit();
                    if (!seen)
                        QThread::msleep(5);
                }
                monitor.close();
            }
        }
        QSqlDatabase::removeDatabase(name);
        if (!finished)
            relay_->Cut();
        return seen;
    }

    bool Postgres() const { return GetParam().driver == "QPSQL"; }

    std::unique_ptr<TcpRelay> relay_;
};

TEST_P(LostServerTest, ExecuteSQLFailsAndTheNextActionConnectsAgain)
{
    const QString increment = "UPDATE ITEMS SET AMOUNT = AMOUNT + 1 WHERE ID = 3";
    LostDuring("UPDATE", [&] { command_->ExecuteSQL(increment); });
    EXPECT_FALSE(database_->Connected());
    EXPECT_FALSE(transaction_->Active());

    command_->ExecuteSQL(increment);
    EXPECT_TRUE(database_->Connected());
    EXPECT_EQ(Scalar("SELECT AMOUNT FROM ITEMS WHERE ID = 3").toDouble(), 31);
}

TEST_P(LostServerTest, OpenSQLFailsAndOpensAgainOnceConnected)
{
    const QString locked = QStringLiteral("SELECT ID, NAME FROM ITEMS WHERE ID = 3 ") +
                           (Postgres() ? "FOR UPDATE" : "WITH LOCK");
    LostDuring("SELECT", [&] { command_->OpenSQL(locked); });
    EXPECT_FALSE(command_->Active());

    database_->SetConnected(true);
    command_->OpenSQL(locked);
    ASSERT_EQ(command_->RecordCount(), 1);
    EXPECT_EQ(command_->FieldByName("NAME")->AsString(), "Gamma");
}

TEST_P(LostServerTest, ApplyUpdatesKeepsEveryChangeAndWritesEachOnceAfterwards)
{
    command_->OpenSQL("SELECT ID, NAME, AMOUNT FROM ITEMS ORDER BY ID");
    for (const int id : {6, 7}) {
        command_->Append();
        command_->FieldByName("ID")->SetAsInteger(id);
        command_->FieldByName("NAME")->SetAsString(QStringLiteral("New %1").arg(id));
        command_->Post();
    }
    // Changes go in the order they were made: the inserts, then row 3, which waits on the lock,
    // then row 5, which the cut leaves unsent.
    for (const auto &[id, name] : {std::pair{3, "Third"}, std::pair{5, "Fifth"}}) {
        command_->First();
        while (command_->FieldByName("ID")->AsInteger() != id)
            command_->Next();
        command_->Edit();
        command_->FieldByName("NAME")->SetAsString(name);
        command_->Post();
    }
    ASSERT_EQ(command_->ChangeCount(), 4);

    LostDuring("UPDATE", [&] { command_->ApplyUpdates(0); });
    EXPECT_EQ(command_->ChangeCount(), 4);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM ITEMS").toInt(), 5);
    EXPECT_EQ(Scalar("SELECT NAME FROM ITEMS WHERE ID = 3").toString(), "Gamma");

    database_->SetConnected(true);
    EXPECT_EQ(command_->ApplyUpdates(0), 0) << command_->LastReconcileError().toStdString();
    EXPECT_EQ(command_->ChangeCount(), 0);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM ITEMS").toInt(), 7);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM ITEMS WHERE ID IN (6, 7) AND NAME LIKE 'New %'").toInt(),
              2);
    EXPECT_EQ(Scalar("SELECT NAME FROM ITEMS WHERE ID = 3").toString(), "Third");
    EXPECT_EQ(Scalar("SELECT NAME FROM ITEMS WHERE ID = 5").toString(), "Fifth");
}

TEST_P(LostServerTest, AnIdleConnectionLostBetweenActionsIsReplacedAtTheNextOne)
{
    command_->ExecuteSQL("UPDATE ITEMS SET AMOUNT = AMOUNT + 1 WHERE ID = 3");
    ASSERT_TRUE(database_->Connected());
    relay_->Cut();
    relay_->Restore();

    command_->ExecuteSQL("UPDATE ITEMS SET AMOUNT = AMOUNT + 1 WHERE ID = 3");
    EXPECT_EQ(Scalar("SELECT AMOUNT FROM ITEMS WHERE ID = 3").toDouble(), 32);
}

TEST_P(LostServerTest, ACommitAfterTheServerWentAwaySaysSoAndWritesNothing)
{
    transaction_->StartTransaction();
    ExecInTransaction("INSERT INTO ITEMS (ID, NAME) VALUES (9, 'Nine')");
    relay_->Cut();
    QString message;
    try {
        transaction_->Commit();
        ADD_FAILURE() << "the commit went through a cut connection";
    } catch (const EConnectionLost &error) {
        message = error.Message();
    }
    EXPECT_TRUE(message.startsWith("Cannot commit the transaction: the connection to the "
                                   "database was lost"))
        << message.toStdString();
    EXPECT_FALSE(transaction_->Active());
    EXPECT_FALSE(database_->Connected());
    EXPECT_NO_THROW(transaction_->Rollback());
    relay_->Restore();

    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM ITEMS WHERE ID = 9").toInt(), 0);
    command_->ExecuteSQL("INSERT INTO ITEMS (ID, NAME) VALUES (9, 'Nine')");
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM ITEMS WHERE ID = 9").toInt(), 1);
}

// Records still to read when the server goes away: the read says so, the records read stay, and
// closing ends the rest without another error; the next search connects again.
TEST_P(LostServerTest, RecordsStillToReadWhenTheServerGoesAway)
{
    // Enough rows that the client has not received them all with the first packet.
    const QString manyRows = "SELECT A.ID, B.ID, C.ID, D.ID, E.ID, F.ID FROM ITEMS A, ITEMS B, "
                             "ITEMS C, ITEMS D, ITEMS E, ITEMS F";
    command_->SetPacketRecords(2);
    command_->OpenSQL(manyRows);
    ASSERT_EQ(command_->RecordCount(), 2);
    relay_->Cut();

    EXPECT_THROW(command_->Last(), EConnectionLost);
    EXPECT_TRUE(command_->AllRowsRead());
    EXPECT_GE(command_->RecordCount(), 2);
    // Qt's PostgreSQL driver receives every row with the open: they all stay, and it is the
    // commit after the last one that finds the server gone.
    if (Postgres())
        EXPECT_EQ(command_->RecordCount(), 15625);
    else
        EXPECT_LT(command_->RecordCount(), 15625);
    EXPECT_FALSE(database_->Connected());
    EXPECT_FALSE(transaction_->Active());
    EXPECT_NO_THROW(command_->Close());
    relay_->Restore();

    command_->OpenSQL(manyRows);
    command_->Last();
    EXPECT_EQ(command_->RecordCount(), 15625);
    EXPECT_FALSE(transaction_->Active());

    // Closed with records still to read, the open's commit finds the server gone: the dataset
    // closes all the same, and says why.
    command_->OpenSQL(manyRows);
    relay_->Cut();
    EXPECT_THROW(command_->Close(), EConnectionLost);
    EXPECT_FALSE(command_->Active());
    EXPECT_FALSE(transaction_->Active());
    relay_->Restore();
}

std::vector<TestDatabaseKind> ServerKinds()
{
    std::vector<TestDatabaseKind> kinds = TestDatabaseKindNamed("firebird_server");
    for (const TestDatabaseKind &kind : TestDatabaseKindNamed("postgresql"))
        kinds.push_back(kind);
    return kinds;
}

INSTANTIATE_TEST_SUITE_P(Servers, LostServerTest, testing::ValuesIn(ServerKinds()),
                         TestDatabaseKindName);

} // namespace
} // namespace zel::test
