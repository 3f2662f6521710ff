/*
 * Checks how a transaction starts, ends and fails, and what becomes of the rows written in it. The
 * fixture's query_ and transaction_ share the connection of database_, while Scalar reads from
 * outside that transaction and so sees committed data. Further tests cover credentials and SQLite
 * files that are missing or cannot be written. The last ones mix the components' statements with
 * Qt SQL run directly on the same connection, where a failed statement must not take earlier work
 * with it.
 */
#include "support/DataSetFixture.h"

#include <support/PermissionsBindRoot.h>

#include <zel/platform/db/DBExceptions.h>

#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <functional>
#include <optional>
#include <string>

namespace zel::test {
namespace {

using TransactionTest = DataSetFixture;

TEST_P(TransactionTest, CommitAndRollbackEndTheTransaction)
{
    query_->SQL()->SetText("UPDATE ITEMS SET NAME = :name WHERE ID = 1");
    EXPECT_FALSE(transaction_->Active());
    transaction_->StartTransaction();
    EXPECT_TRUE(transaction_->InTransaction());
    query_->Params()->ParamByName("name")->SetValue(QStringLiteral("rolled back"));
    query_->ExecSQL();
    EXPECT_EQ(query_->RowsAffected(), 1);
    // Scalar does not see the update that has not been committed, which shows that it reads
    // outside transaction_.
    EXPECT_EQ(Scalar("SELECT NAME FROM ITEMS WHERE ID = 1").toString(), "Alpha");
    transaction_->Rollback();
    EXPECT_FALSE(transaction_->Active());
    EXPECT_EQ(Scalar("SELECT NAME FROM ITEMS WHERE ID = 1").toString(), "Alpha");

    transaction_->StartTransaction();
    // The same query runs again with a new value for its parameter, and its SQL text stays as set
    // above.
    query_->Params()->ParamByName("name")->SetValue(QStringLiteral("committed"));
    query_->ExecSQL();
    transaction_->Commit();
    EXPECT_FALSE(transaction_->Active());
    EXPECT_EQ(Scalar("SELECT NAME FROM ITEMS WHERE ID = 1").toString(), "committed");

    // A statement without a running transaction starts one, which stays until it is ended.
    query_->Params()->ParamByName("name")->SetValue(QStringLiteral("started by the query"));
    query_->ExecSQL();
    EXPECT_TRUE(transaction_->Active());
    transaction_->Commit();
    EXPECT_EQ(Scalar("SELECT NAME FROM ITEMS WHERE ID = 1").toString(), "started by the query");
}

TEST_P(TransactionTest, RefusesWhatItsStateDoesNotAllow)
{
    // Commit and Rollback need a running transaction, and none has been started yet.
    EXPECT_THROW(transaction_->Commit(), EDatabaseError);
    EXPECT_THROW(transaction_->Rollback(), EDatabaseError);
    transaction_->StartTransaction();
    EXPECT_THROW(transaction_->StartTransaction(), EDatabaseError);
    // The database cannot be exchanged, not even for none, while a transaction runs on it.
    EXPECT_THROW(transaction_->SetDefaultDatabase(nullptr), EDatabaseError);
    TIBTransaction second(owner_.get());
    second.SetDefaultDatabase(database_);
    EXPECT_THROW(second.StartTransaction(), EDatabaseError)
        << "one connection runs one transaction at a time";
    transaction_->Commit();
    // The same object that was refused above can start now, because the connection became free
    // with the Commit.
    second.StartTransaction();
    second.Rollback();

    // It has no default database, so there is no connection to start on.
    TIBTransaction orphan(owner_.get());
    EXPECT_THROW(orphan.StartTransaction(), EDatabaseError);
}

// A transaction still running when its database disconnects or a component is freed ends with its
// DefaultAction: what the program wrote without an explicit commit is kept unless told otherwise.
TEST_P(TransactionTest, EndingTheConnectionEndsTheTransactionWithItsDefaultAction)
{
    struct TCase
    {
        const char *name;
        std::optional<TTransactionAction> action; // none: as constructed
        bool kept;
    };
    // The retaining actions count like their plain forms here: with the connection gone, there is
    // no transaction left to carry on, and what remains is whether the row was kept.
    const TCase cases[] = {
        {"as constructed", std::nullopt, true},
        {"taCommit", taCommit, true},
        {"taCommitRetaining", taCommitRetaining, true},
        {"taRollback", taRollback, false},
        {"taRollbackRetaining", taRollbackRetaining, false},
    };
    // Three ways to end a running transaction without calling Commit or Rollback. Two of them
    // delete a component that the owner would otherwise free later.
    const std::pair<const char *, std::function<void(TIBDatabase *, TIBTransaction *)>> endings[] =
        {
            {"close", [](TIBDatabase *database, TIBTransaction *) { database->Close(); }},
            {"free the transaction",
             [](TIBDatabase *, TIBTransaction *transaction) { delete transaction; }},
            {"free the database", [](TIBDatabase *database, TIBTransaction *) { delete database; }},
        };
    int row = 0;
    for (const TCase &c : cases) {
        for (const auto &[ending, end] : endings) {
            SCOPED_TRACE(std::string(c.name) + ", " + ending);
            // Five actions and three endings give 15 combinations, each with its own row, from ID
            // 101 to 115, so no count is disturbed by a row that an earlier combination kept.
            const int id = ++row;
            const QString count =
                QStringLiteral("SELECT COUNT(*) FROM ITEMS WHERE ID = %1").arg(100 + id);
            {
                // Leaving this block frees the components that the ending left alive. The row is
                // counted before and after that, so a second end of the transaction may neither
                // undo nor add anything.
                TComponent owner(nullptr);
                auto *database = new TIBDatabase(&owner);
                ConnectTo(*database, Database());
                auto *transaction = new TIBTransaction(&owner);
                transaction->SetDefaultDatabase(database);
                EXPECT_EQ(transaction->DefaultAction(), taCommit);
                if (c.action)
                    transaction->SetDefaultAction(*c.action);
                transaction->StartTransaction();
                {
                    // The insert goes straight to the connection, so the row's fate depends on the
                    // transaction alone. Its own block destroys the query before the connection
                    // ends, because Qt SQL expects no query to outlive its connection.
                    QSqlQuery insert(database->Connection());
                    ASSERT_TRUE(insert.exec(
                        QStringLiteral("INSERT INTO ITEMS (ID, NAME) VALUES (%1, 'written')")
                            .arg(100 + id)));
                }
                end(database, transaction);
                EXPECT_EQ(Scalar(count).toInt(), c.kept ? 1 : 0) << "when the connection ends";
            }
            EXPECT_EQ(Scalar(count).toInt(), c.kept ? 1 : 0) << "when the program ends";
        }
    }
}

TEST_P(TransactionTest, TheCredentialsComeOnlyFromTheSettings)
{
    database_->Open();
    EXPECT_TRUE(database_->Connected());
    // The name is fixed while the database is connected.
    EXPECT_THROW(database_->SetDatabaseName("elsewhere"), EDatabaseError);
    database_->Close();

    // Without the settings' password, nothing stands in for it.
    const QString password = Database().Settings().password;
    // Clearing Params also drops the password. The user name is put back, so the password is the
    // one thing missing.
    database_->Params()->Clear();
    database_->Params()->Add("user_name=" + Database().Settings().userName);
    if (!password.isEmpty()) {
        EXPECT_THROW(database_->Open(), EDatabaseError);
        // The wrong password ends with the right one, so a message that quoted what was tried
        // would contain the real password too and fail the check below.
        database_->Params()->Add("password=wrong" + password);
        try {
            database_->Open();
            // FAIL returns from the test and throws nothing, so the catch below cannot swallow it.
            FAIL() << "connected with a wrong password";
        } catch (const EDatabaseError &error) {
            EXPECT_FALSE(error.Message().contains(password)) << "the message shows the password";
        }
    } else {
        database_->Open();
        EXPECT_TRUE(database_->Connected()) << "embedded databases take no password";
    }
}

// A SQLite file that is not there is reported as missing, and not made empty in its place, unless
// the parameters ask for a new database.
TEST(SqliteDatabase, AMissingFileIsReportedNotCreated)
{
    // Declared before the database, so it is destroyed after it, and the file is closed by the
    // time the directory is removed.
    QTemporaryDir directory;
    ASSERT_TRUE(directory.isValid());
    const QString path = directory.filePath("gone.sqlite");
    TIBDatabase database(nullptr);
    database.SetDriverName("QSQLITE");
    database.SetDatabaseName(path);
    try {
        database.Open();
        FAIL() << "opened a missing database";
    } catch (const EDatabaseError &error) {
        EXPECT_TRUE(error.Message().contains("does not exist")) << error.Message().toStdString();
    }
    EXPECT_FALSE(database.Connected());
    // SQLite itself creates a missing file on opening by default, so the refusal has to come
    // before that and leave nothing behind.
    EXPECT_FALSE(QFile::exists(path));

    // The failed Open leaves the object usable: with the parameter added, the same one connects
    // and makes the file.
    database.Params()->Add("create=true");
    database.Open();
    EXPECT_TRUE(database.Connected());
    EXPECT_TRUE(QFile::exists(path));
}

// SQLite opens a file it cannot write read-only and keeps it so: a write says why and what to do,
// and connecting again once the file can be written is enough.
TEST(SqliteDatabase, AFileOpenedReadOnlySaysSoAndWritesAfterReconnecting)
{
    QTemporaryDir directory;
    ASSERT_TRUE(directory.isValid());
    const QString path = directory.filePath("locked.sqlite");
    TIBDatabase database(nullptr);
    database.SetDriverName("QSQLITE");
    database.SetDatabaseName(path);
    database.Params()->Add("create=true");
    TIBTransaction transaction(nullptr);
    transaction.SetDefaultDatabase(&database);
    TIBQuery query(nullptr);
    query.SetDatabase(&database);
    query.SetTransaction(&transaction);
    // Starts, runs and commits one statement. If the statement throws, the transaction stays
    // active, and the next call would throw at StartTransaction unless the caller rolls back
    // first.
    auto run = [&](const QString &sql) {
        transaction.StartTransaction();
        query.SQL()->SetText(sql);
        query.ExecSQL();
        transaction.Commit();
    };
    // No Open comes before this, so starting the transaction is what connects, and create=true
    // lets it make the file.
    run("CREATE TABLE T (N INTEGER)");
    // The permissions count when the file is opened, so the connection must be closed before they
    // change.
    database.Close();

    ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner));
    {
        PermissionsBindRoot permissionsBind;
        // The refusal below depends on file permissions binding this process, and on Unix root can
        // write past them. The test goes no further unless they hold.
        ASSERT_TRUE(permissionsBind.Holds());
        // Opening succeeds even though the file cannot be written. The problem shows at the first
        // write.
        database.Open();
        try {
            run("INSERT INTO T VALUES (1)");
            FAIL() << "wrote to a file without write permission";
        } catch (const EDatabaseError &error) {
            EXPECT_TRUE(error.Message().contains("opened read-only; connect again"))
                << error.Message().toStdString();
            // The refused insert left the transaction running, and run needs it ended before it
            // can start another.
            transaction.Rollback();
        }
        ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner));
        // Giving the permission back does not change a connection that was opened read-only, so it
        // is closed and opened anew.
        database.Close();
        database.Open();
        run("INSERT INTO T VALUES (2)");
    }
    // The file is read through a separate Qt SQL connection, so the result does not depend on the
    // components under test.
    QSqlDatabase check = QSqlDatabase::addDatabase("QSQLITE", "read-only-check");
    {
        check.setDatabaseName(path);
        ASSERT_TRUE(check.open());
        QSqlQuery count(check);
        ASSERT_TRUE(count.exec("SELECT COUNT(*), MAX(N) FROM T") && count.next());
        // One row with the value 2 means that the second insert was written and the refused 1 was
        // not.
        EXPECT_EQ(count.value(0).toInt(), 1);
        EXPECT_EQ(count.value(1).toInt(), 2);
    }
    // Qt SQL warns if a connection is removed while a handle or query still uses it. The block
    // above ended the query, and this lets go of the handle.
    check = QSqlDatabase();
    QSqlDatabase::removeDatabase("read-only-check");
}

// Savepoints that a program sets through Qt SQL on the components' connection survive the
// components' statements, and a failed statement still undoes itself alone.
TEST_P(TransactionTest, SavepointsOfQtSQLMeetTheComponentsStatements)
{
    const auto update = [this](int id, const char *name) {
        query_->SQL()->SetText(QStringLiteral("UPDATE ITEMS SET NAME = '%1' WHERE ID = %2")
                                   .arg(QLatin1String(name))
                                   .arg(id));
        query_->ExecSQL();
    };
    transaction_->StartTransaction();
    // This query shares the components' connection, so its savepoint lies inside transaction_.
    QSqlQuery direct(database_->Connection());
    update(1, "first");
    ASSERT_TRUE(direct.exec("SAVEPOINT MINE")) << direct.lastError().text().toStdString();
    update(2, "second");
    // Takes back the change to ID 2, made after the savepoint, and keeps the one to ID 1, made
    // before it.
    ASSERT_TRUE(direct.exec("ROLLBACK TO SAVEPOINT MINE"))
        << direct.lastError().text().toStdString();
    update(3, "third");
    // The insert repeats an ID that exists and is expected to fail.
    query_->SQL()->SetText("INSERT INTO ITEMS (ID) VALUES (1)");
    EXPECT_THROW(query_->ExecSQL(), EDatabaseError);
    // PostgreSQL refuses further statements after an error until a rollback, so this update shows
    // that the failed insert was undone on its own.
    update(4, "fourth");
    transaction_->Commit();
    EXPECT_EQ(Scalar("SELECT NAME FROM ITEMS WHERE ID = 1").toString(), "first");
    // Beta is the name from before the test, so the rollback to MINE reached this row and no
    // other.
    EXPECT_EQ(Scalar("SELECT NAME FROM ITEMS WHERE ID = 2").toString(), "Beta");
    EXPECT_EQ(Scalar("SELECT NAME FROM ITEMS WHERE ID = 3").toString(), "third");
    EXPECT_EQ(Scalar("SELECT NAME FROM ITEMS WHERE ID = 4").toString(), "fourth");
}

INSTANTIATE_TEST_SUITE_P(AllDatabases, TransactionTest, testing::ValuesIn(TestDatabaseKinds()),
                         TestDatabaseKindName);

using PostgresTransactionTest = TransactionTest;

// A transaction that Qt SQL ends and begins again between two statements of the components: the
// failure of the second undoes it alone, not the work of the new transaction before it.
TEST_P(PostgresTransactionTest, AFailedStatementAfterQtSQLBeganAnotherTransactionUndoesItselfAlone)
{
    transaction_->StartTransaction();
    QSqlQuery direct(database_->Connection());
    // This statement is committed by Qt SQL below, so its row belongs to a transaction that is
    // over when the insert fails.
    query_->SQL()->SetText("UPDATE ITEMS SET NAME = 'first' WHERE ID = 1");
    query_->ExecSQL();
    // The transaction is exchanged behind the back of transaction_, which is told nothing. The
    // direct update is the work that the failing insert must not undo.
    for (const char *sql : {"COMMIT", "BEGIN", "UPDATE ITEMS SET NAME = 'direct' WHERE ID = 2"})
        ASSERT_TRUE(direct.exec(sql)) << sql << ": " << direct.lastError().text().toStdString();
    query_->SQL()->SetText("INSERT INTO ITEMS (ID) VALUES (1)");
    EXPECT_THROW(query_->ExecSQL(), EDatabaseError);
    // The new transaction was begun through Qt SQL and is committed the same way. Had the error
    // left it aborted, PostgreSQL would roll it back here and ID 2 would not read direct.
    ASSERT_TRUE(direct.exec("COMMIT")) << direct.lastError().text().toStdString();
    EXPECT_EQ(Scalar("SELECT NAME FROM ITEMS WHERE ID = 1").toString(), "first");
    EXPECT_EQ(Scalar("SELECT NAME FROM ITEMS WHERE ID = 2").toString(), "direct");
}

// PostgresTransactionTest is another name for the same fixture class, but GoogleTest groups
// parameterised tests by the name written in the macro, so this suite gets its own list of
// databases.
INSTANTIATE_TEST_SUITE_P(PostgresDatabases, PostgresTransactionTest,
                         testing::ValuesIn(TestDatabaseKindsWithDriver("QPSQL")),
                         TestDatabaseKindName);

} // namespace
} // namespace zel::test
