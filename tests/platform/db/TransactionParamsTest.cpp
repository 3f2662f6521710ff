/*
 * Checks that the lines in a transaction's Params reach the database server and change how the
 * transaction behaves towards others. User builds a separate connection with its own default
 * transaction, and Run and Quantity work inside that transaction, so a test can let several users
 * meet on the single row of STOCK. The Firebird suite reads the engine's monitoring tables and
 * provokes real conflicts. The PostgreSQL suite reuses the same helpers, reads the server's
 * settings instead, and also creates and drops a database.
 */
#include "support/DatabaseComponents.h"
#include "support/DatabaseFailure.h"
#include "support/TestDatabases.h"

#include <zel/platform/db/DBExceptions.h>
#include <zel/platform/db/TField.h>
#include <zel/platform/db/TIBDatabase.h>
#include <zel/platform/db/TIBQuery.h>
#include <zel/platform/db/TIBTransaction.h>

#include <QUuid>
#include <functional>
#include <gmock/gmock.h>
#include <memory>
#include <vector>

namespace zel::test {
namespace {

// How a Firebird transaction meets the others, as its Params set it: isolation, read only, and
// what a locked row does to it (wait, fail at once, or wait up to a timeout).
class TransactionParamsTest : public DatabaseTest
{
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        // A skip or fatal failure in the base class returns from the base SetUp alone, so it has
        // to be checked again here. owner_ then stays null, which TearDown can reset without harm.
        if (IsSkipped() || HasFatalFailure())
            return;
        owner_ = std::make_unique<TComponent>(nullptr);
        TIBDatabase *setup = User();
        Run(setup, "CREATE TABLE STOCK (ID INTEGER NOT NULL PRIMARY KEY, QTY INTEGER)");
        Run(setup, "INSERT INTO STOCK (ID, QTY) VALUES (1, 10)");
        // Both statements were committed by Run, so the users that the tests create find the table
        // and its row with QTY 10.
        setup->Close();
    }

    void TearDown() override
    {
        // The users' components go before the base class tears down, the reverse of the order in
        // SetUp.
        owner_.reset();
        DatabaseTest::TearDown();
    }

    // A user of the test database, on a connection of their own, whose transaction has params.
    TIBDatabase *User(const QStringList &params = {})
    {
        // owner_ frees the database and its transaction, so the returned pointer holds until
        // TearDown and callers never delete it.
        auto *database = new TIBDatabase(owner_.get());
        ConnectTo(*database, Database());
        auto *transaction = new TIBTransaction(owner_.get());
        transaction->SetDefaultDatabase(database);
        // The lines are stored here without being checked. An unknown one is refused when the
        // transaction starts.
        for (const QString &line : params)
            transaction->Params()->Add(line);
        // Queries that are given the database but no transaction run in this one, which is how Run
        // and Quantity come under params.
        database->SetDefaultTransaction(transaction);
        return database;
    }

    // Runs a statement in the user's transaction, which stays open unless commit is set.
    static void Run(TIBDatabase *database, const QString &sql, bool commit = true)
    {
        TIBQuery query(nullptr);
        query.SetDatabase(database);
        query.SQL()->SetText(sql);
        query.ExecSQL();
        // When ExecSQL throws, this line is not reached and the transaction stays active, so a
        // caller that expects a failure has to roll back itself.
        if (commit)
            database->DefaultTransaction()->Commit();
    }

    static int Quantity(TIBDatabase *database)
    {
        // The read starts a transaction if none is running and does not end it. Two calls in a row
        // therefore read within the same transaction, which the isolation test relies on.
        TIBQuery query(nullptr);
        query.SetDatabase(database);
        query.SQL()->SetText("SELECT QTY FROM STOCK WHERE ID = 1");
        query.Open();
        return query.Fields()[0]->AsInteger();
    }

    // A row that another transaction holds: the update fails, saying conflict, rather than
    // waiting for the holder to end.
    void ExpectALockedRowFails(const char *conflict)
    {
        // The holder's update stays uncommitted, so its lock on the row lasts until the commit at
        // the end. The other users run on the same thread before that commit, so with params that
        // wait without limit the test would never finish.
        TIBDatabase *holder = User();
        Run(holder, "UPDATE STOCK SET QTY = 11 WHERE ID = 1", false);
        for (const QStringList &params : {QStringList{"nowait"}, QStringList{"lock_timeout=1"}}) {
            SCOPED_TRACE(params.join(' ').toStdString());
            TIBDatabase *other = User(params);
            const QString message = DatabaseFailure(
                [&] { Run(other, "UPDATE STOCK SET QTY = 12 WHERE ID = 1", false); });
            EXPECT_TRUE(message.contains(conflict)) << message.toStdString();
            // The failed update leaves the transaction open, and it is ended here before the
            // connection closes.
            other->DefaultTransaction()->Rollback();
            other->Close();
        }
        holder->DefaultTransaction()->Commit();
        // 11 is the holder's value. A 12 would mean that one of the refused updates had been
        // written after all.
        EXPECT_EQ(Quantity(holder), 11);
    }

    std::unique_ptr<TComponent> owner_;
};

// A set of Params with the values that the engine's monitoring table should show for a transaction
// started with them.
struct TEngineCase
{
    QStringList params;
    int lockTimeout; // -1: waits as long as it takes, 0: does not wait
    int isolation;   // 0 consistency, 1 concurrency, 2 and 3 read committed with and without
                     // record versions
    bool readOnly;
};

TEST_P(TransactionParamsTest, TheEngineRunsTheTransactionAsTheParamsSay)
{
    // With no Params a transaction waits without limit, uses concurrency and may write. The last
    // case mixes upper and lower case to show that the spelling of a parameter is matched without
    // regard to case.
    const std::vector<TEngineCase> cases{
        {{}, -1, 1, false},
        {{"nowait"}, 0, 1, false},
        {{"lock_timeout=7"}, 7, 1, false},
        {{"consistency"}, -1, 0, false},
        {{"read_committed", "rec_version", "nowait"}, 0, 2, false},
        {{"read_committed", "no_rec_version"}, -1, 3, false},
        {{"READ", "Concurrency"}, -1, 1, true},
    };
    for (const TEngineCase &item : cases) {
        SCOPED_TRACE(item.params.join(' ').toStdString());
        TIBDatabase *user = User(item.params);
        TIBQuery query(nullptr);
        query.SetDatabase(user);
        // CURRENT_TRANSACTION picks the row of the transaction that runs this very query, so the
        // values are those of the user's own transaction and not of another one on the server.
        query.SQL()->SetText(
            "SELECT MON$LOCK_TIMEOUT, MON$ISOLATION_MODE, MON$READ_ONLY "
            "FROM MON$TRANSACTIONS WHERE MON$TRANSACTION_ID = CURRENT_TRANSACTION");
        query.Open();
        // Without a row there are no fields to read, so the test stops here instead of going on to
        // the comparisons.
        ASSERT_FALSE(query.Eof());
        EXPECT_EQ(query.Fields()[0]->AsInteger(), item.lockTimeout);
        EXPECT_EQ(query.Fields()[1]->AsInteger(), item.isolation);
        EXPECT_EQ(query.Fields()[2]->AsInteger(), item.readOnly ? 1 : 0);
        query.Close();
        user->Close();
    }
}

TEST_P(TransactionParamsTest, ALockedRowFailsAtOnceOrAfterTheTimeout)
{
    ExpectALockedRowFails("update conflicts with concurrent update");
}

struct TIsolationCase
{
    QStringList params;
    bool seesLaterCommits;
};

TEST_P(TransactionParamsTest, TheIsolationDecidesWhetherOthersCommitsAreSeen)
{
    const std::vector<TIsolationCase> cases{
        {{}, false},
        {{"concurrency"}, false},
        {{"read_committed", "rec_version"}, true},
        {{"read_committed", "no_rec_version", "nowait"}, true},
    };
    // The quantity that is committed when a case begins. Each case raises it by one, so the four
    // cases take it from 10 to 14.
    int quantity = 10;
    for (const TIsolationCase &item : cases) {
        SCOPED_TRACE(item.params.join(' ').toStdString());
        TIBDatabase *reader = User(item.params);
        // This first read starts the reader's transaction before the writer commits, so that the
        // second read can tell the isolation levels apart.
        EXPECT_EQ(Quantity(reader), quantity);
        ++quantity;
        TIBDatabase *writer = User();
        Run(writer, QStringLiteral("UPDATE STOCK SET QTY = %1 WHERE ID = 1").arg(quantity));
        writer->Close();
        // In the first case the writer has committed 11. The reader's concurrency transaction
        // still sees 10, while a read committed one in its place would see 11.
        EXPECT_EQ(Quantity(reader), item.seesLaterCommits ? quantity : quantity - 1);
        // Ending the transaction gives up its view of the data. The next read starts a new one,
        // which sees the writer's value under any of these isolations.
        reader->DefaultTransaction()->Commit();
        EXPECT_EQ(Quantity(reader), quantity);
        reader->Close();
    }
}

TEST_P(TransactionParamsTest, AReadOnlyTransactionReadsAndRefusesToWrite)
{
    TIBDatabase *reader = User({"read", "read_committed", "rec_version"});
    EXPECT_EQ(Quantity(reader), 10);
    // The update runs in the transaction that Quantity started, which was opened as read only. It
    // throws before Run can commit, hence the Rollback below.
    const QString message =
        DatabaseFailure([&] { Run(reader, "UPDATE STOCK SET QTY = 0 WHERE ID = 1"); });
    EXPECT_TRUE(message.contains("read-only transaction", Qt::CaseInsensitive))
        << message.toStdString();
    reader->DefaultTransaction()->Rollback();
    EXPECT_EQ(Quantity(reader), 10);
}

TEST_P(TransactionParamsTest, AParamItDoesNotKnowIsRefusedBeforeStarting)
{
    // The flag nowait takes no value, and lock_timeout refuses zero as well as text. A transaction
    // that should not wait says nowait instead.
    const std::vector<std::pair<QString, QString>> cases{
        {"sometimes", "Unknown transaction parameter sometimes"},
        {"nowait=1", "Unknown transaction parameter nowait=1"},
        {"lock_timeout=0", "lock_timeout=0 needs a number of seconds"},
        {"lock_timeout=soon", "lock_timeout=soon needs a number of seconds"},
    };
    for (const auto &[line, expected] : cases) {
        SCOPED_TRACE(line.toStdString());
        TIBDatabase *user = User({line});
        const QString message =
            DatabaseFailure([&] { user->DefaultTransaction()->StartTransaction(); });
        EXPECT_TRUE(message.contains(expected)) << message.toStdString();
        EXPECT_FALSE(user->DefaultTransaction()->Active());
        // Another user, without the bad line, can still connect and read the committed row.
        EXPECT_EQ(Quantity(User()), 10);
    }
}

INSTANTIATE_TEST_SUITE_P(FirebirdDatabases, TransactionParamsTest,
                         testing::ValuesIn(TestDatabaseKindsWithDriver("QIBASE")),
                         TestDatabaseKindName);

// PostgreSQL keeps a transaction's Params as its settings, and makes and drops databases through
// the server's maintenance database.
class PostgresTransactionParamsTest : public TransactionParamsTest
{
protected:
    // The settings of the transaction that the user's query runs in: isolation, read only, lock
    // timeout.
    static QStringList Settings(TIBDatabase *database)
    {
        // Reading the settings starts the transaction if needed and leaves it open, so the caller
        // has to end it before changing Params for the next one. The order of the columns must
        // match TSettingsCase::settings.
        TIBQuery query(nullptr);
        query.SetDatabase(database);
        query.SQL()->SetText("SELECT current_setting('transaction_isolation'), "
                             "current_setting('transaction_read_only'), "
                             "current_setting('lock_timeout')");
        query.Open();
        QStringList settings;
        for (int i = 0; i < 3; ++i)
            settings << query.Fields()[i]->AsString();
        return settings;
    }
};

struct TSettingsCase
{
    QStringList params;
    QStringList settings; // isolation, read only, lock timeout
};

// One connection runs every case in turn: what a transaction's Params set does not outlive it.
TEST_P(PostgresTransactionParamsTest, TheServerRunsTheTransactionAsTheParamsSay)
{
    // The order of the cases matters: the empty Params come after repeatable read, and the cases
    // that expect a timeout of 0 or no read only follow ones that set them, so a leftover setting
    // would show. PostgreSQL takes a lock_timeout of 0 as no limit, which is why nowait appears as
    // the shortest wait, 1ms. Unlike on Firebird, empty Params give read committed.
    const std::vector<TSettingsCase> cases{
        {{"concurrency"}, {"repeatable read", "off", "0"}},
        {{}, {"read committed", "off", "0"}},
        {{"consistency", "nowait"}, {"serializable", "off", "1ms"}},
        {{"read_committed", "lock_timeout=7"}, {"read committed", "off", "7s"}},
        {{"READ", "Concurrency"}, {"repeatable read", "on", "0"}},
        {{"wait"}, {"read committed", "off", "0"}},
    };
    TIBDatabase *user = User();
    for (const TSettingsCase &item : cases) {
        SCOPED_TRACE(item.params.join(' ').toStdString());
        user->DefaultTransaction()->Params()->Clear();
        for (const QString &line : item.params)
            user->DefaultTransaction()->Params()->Add(line);
        EXPECT_EQ(Settings(user), item.settings);
        user->DefaultTransaction()->Commit();
    }
}

// The Firebird test of the same name belongs to another suite and does not run for this one. Here
// nowait is a timeout of 1ms, so both sets of params fail with the same message.
TEST_P(PostgresTransactionParamsTest, ALockedRowFailsAtOnceOrAfterTheTimeout)
{
    ExpectALockedRowFails("lock timeout");
}

// A database of its own, beside the test's, on the same server.
TEST_P(PostgresTransactionParamsTest, CreateDatabaseMakesItAndDropDatabaseDeletesIt)
{
    TIBDatabase *made = User();
    // The UUID keeps runs on a shared server from meeting. Id128 writes it as 32 hex digits
    // without braces or hyphens, so the name has 41 characters, within PostgreSQL's limit of 63
    // bytes.
    const QString name = QStringLiteral("zel_made_") + QUuid::createUuid().toString(QUuid::Id128);
    const ConnectionSettings &settings = Database().Settings();
    // The name can still change because User has not connected yet. On an open connection
    // SetDatabaseName throws.
    made->SetDatabaseName(
        QStringLiteral("%1/%2:%3").arg(settings.hostName).arg(settings.port).arg(name));
    made->CreateDatabase();
    ASSERT_TRUE(made->Connected());
    EXPECT_EQ(made->Engine(), dePostgreSQL);
    Run(made, "CREATE TABLE T (ID INTEGER)");
    // The connection is closed first, so the failure comes from the name being taken and not from
    // a connection that is already open.
    EXPECT_THAT(DatabaseFailure([&] {
                    made->Close();
                    made->CreateDatabase();
                }).toStdString(),
                testing::HasSubstr("already exists"));
    // Dropping is done from a connection to the database itself, and it ends that connection.
    made->Open();
    made->DropDatabase();
    EXPECT_FALSE(made->Connected());
    EXPECT_THAT(DatabaseFailure([&] { made->Open(); }).toStdString(),
                testing::HasSubstr("does not exist"));
}

INSTANTIATE_TEST_SUITE_P(PostgresDatabases, PostgresTransactionParamsTest,
                         testing::ValuesIn(TestDatabaseKindsWithDriver("QPSQL")),
                         TestDatabaseKindName);

} // namespace
} // namespace zel::test
