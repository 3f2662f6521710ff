/*
 * Checks the settings of a Firebird connection by creating real databases and asking the engine
 * what it made of them. Connection, Unborn and Created build on each other: a component on the
 * test database, one renamed to a file that does not exist yet, and one whose file has been
 * created. Run and Value then send statements through a short-lived query and commit after each.
 * One owner frees every component, and TearDown drops the created databases before that.
 */
#include "support/DatabaseComponents.h"
#include "support/DatabaseFailure.h"
#include "support/TestDatabases.h"

#include <zel/platform/db/DBExceptions.h>
#include <zel/platform/db/TField.h>
#include <zel/platform/db/TIBDatabase.h>
#include <zel/platform/db/TIBQuery.h>
#include <zel/platform/db/TIBTransaction.h>

#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>
#include <functional>
#include <memory>
#include <vector>

namespace zel::test {
namespace {

// What a user sets on a Firebird connection: the character set of a new database and the text
// that crosses to it, the page size, the role, the dialect, and a password that no message shows.
// New databases go beside the test database, where the engine (or the server) may write.
class FirebirdSettingsTest : public DatabaseTest
{
protected:
    // When the base class skips or fails, owner_ stays null and created_ empty, which TearDown
    // copes with.
    void SetUp() override
    {
        DatabaseTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        owner_ = std::make_unique<TComponent>(nullptr);
    }

    void TearDown() override
    {
        // Dropping needs a live connection, so a closed component is opened again. Each database
        // has its own try block: one that cannot be dropped is reported and the others are still
        // dropped. All this comes before owner_.reset(), which frees the components that created_
        // points to.
        for (TIBDatabase *created : created_) {
            try {
                if (!created->Connected())
                    created->Open();
                created->DropDatabase();
            } catch (const EDatabaseError &error) {
                ADD_FAILURE() << "cannot drop " << created->DatabaseName().toStdString() << ": "
                              << error.Message().toStdString();
            }
        }
        owner_.reset();
        DatabaseTest::TearDown();
    }

    // An empty host name means the embedded engine, which runs inside the test process.
    bool Server() { return !Database().Settings().hostName.isEmpty(); }

    // A database component on the test database, with extra Params lines.
    TIBDatabase *Connection(const QStringList &params = {})
    {
        auto *database = new TIBDatabase(owner_.get());
        ConnectTo(*database, Database());
        // Added after ConnectTo, so these lines join the ones it has set.
        for (const QString &line : params)
            database->Params()->Add(line);
        auto *transaction = new TIBTransaction(owner_.get());
        transaction->SetDefaultDatabase(database);
        database->SetDefaultTransaction(transaction);
        return database;
    }

    // A component set to create a database of its own beside the test database.
    TIBDatabase *Unborn(const QStringList &params = {})
    {
        TIBDatabase *database = Connection(params);
        const QString name = database->DatabaseName();
        // Keeps everything up to the last slash, then adds 32 hex digits and the suffix:
        // /data/test.fdb becomes /data/<32 digits>.fdb. Without a slash lastIndexOf gives -1,
        // left(0) is empty and the bare new name remains.
        const qsizetype slash = name.lastIndexOf(u'/');
        database->SetDatabaseName(name.left(slash + 1) +
                                  QUuid::createUuid().toString(QUuid::Id128) + ".fdb");
        return database;
    }

    TIBDatabase *Created(const QStringList &params = {})
    {
        TIBDatabase *database = Unborn(params);
        database->CreateDatabase();
        // Recorded only once CreateDatabase has succeeded, so TearDown does not try to drop a file
        // that was never made.
        created_.push_back(database);
        return database;
    }

    // Runs a statement through the components and commits it.
    static void Run(TIBDatabase *database, const QString &sql,
                    const std::function<void(TIBQuery &)> &bind = {})
    {
        TIBQuery query(nullptr);
        query.SetDatabase(database);
        query.SQL()->SetText(sql);
        // The parameters come from the SQL text, so bind runs after SetText.
        if (bind)
            bind(query);
        query.ExecSQL();
        // Not reached when ExecSQL raises: the transaction then stays open, and a caller that
        // expects the failure must roll back before going on.
        database->DefaultTransaction()->Commit();
    }

    // Gives the first column of the first row, or an invalid QVariant when there is no row. As in
    // Run, an error leaves the transaction to the caller.
    static QVariant Value(TIBDatabase *database, const QString &sql)
    {
        TIBQuery query(nullptr);
        query.SetDatabase(database);
        query.SQL()->SetText(sql);
        query.Open();
        const QVariant value = query.Eof() ? QVariant() : query.Fields()[0]->Value();
        query.Close();
        database->DefaultTransaction()->Commit();
        return value;
    }

    std::unique_ptr<TComponent> owner_;
    // Borrowed pointers; the components belong to owner_.
    std::vector<TIBDatabase *> created_;
};

// One database to create and the text to store in it. The byte count tells whether the text was
// stored in the expected character set: the 16 characters of the WIN1252 text take 16 bytes there,
// but 22 in UTF-8.
struct TCharacterSetCase
{
    QString characterSet; // empty: the default
    QString storedAs;
    QString text;
    int bytesPerCharacter; // 0: UTF-8, as many as the text takes
};

TEST_P(FirebirdSettingsTest, TextIsReadAndWrittenInTheDatabasesCharacterSet)
{
    const std::vector<TCharacterSetCase> cases{
        {QString(), "UTF8", QStringLiteral("Zoë € Привет 日本"), 0},
        {"WIN1252", "WIN1252", QStringLiteral("Café — 5 € œuvre"), 1},
        {"WIN1251", "WIN1251", QStringLiteral("Привет, мир № 5"), 1},
    };
    for (const TCharacterSetCase &item : cases) {
        SCOPED_TRACE(item.storedAs.toStdString());
        TIBDatabase *database =
            Created(item.characterSet.isEmpty()
                        ? QStringList()
                        : QStringList{QStringLiteral("set_db_charset=") + item.characterSet});
        // Firebird pads the names in its system tables with spaces, hence trimmed().
        EXPECT_EQ(
            Value(database, "SELECT RDB$CHARACTER_SET_NAME FROM RDB$DATABASE").toString().trimmed(),
            item.storedAs);
        Run(database, "CREATE TABLE NOTES (ID INTEGER NOT NULL PRIMARY KEY, BODY VARCHAR(40))");
        Run(database, "INSERT INTO NOTES (ID, BODY) VALUES (1, :body)",
            [&](TIBQuery &query) { query.Params()->ParamByName("body")->SetValue(item.text); });
        QString literal = item.text;
        // The same text now travels inside the statement instead of as a parameter, since the two
        // may be converted on different paths. Doubling a quote keeps it inside the SQL literal.
        Run(database,
            "INSERT INTO NOTES (ID, BODY) VALUES (2, '" + literal.replace("'", "''") + "')");

        TIBQuery query(nullptr);
        query.SetDatabase(database);
        query.SQL()->SetText("SELECT BODY, OCTET_LENGTH(BODY) FROM NOTES ORDER BY ID");
        query.Open();
        for (int row = 0; row < 2; ++row, query.Next()) {
            ASSERT_FALSE(query.Eof());
            EXPECT_EQ(query.Fields()[0]->AsString(), item.text);
            // Reading the right text back is not enough, because two wrong conversions can cancel
            // out; the length in bytes shows what is really stored.
            EXPECT_EQ(query.Fields()[1]->AsInteger(),
                      item.bytesPerCharacter == 0 ? item.text.toUtf8().size()
                                                  : item.text.size() * item.bytesPerCharacter);
        }
        EXPECT_TRUE(query.Eof());
    }
}

TEST_P(FirebirdSettingsTest, ACharacterTheDatabaseCannotHoldIsRefusedNotReplaced)
{
    TIBDatabase *database = Created({"set_db_charset=WIN1252"});
    Run(database, "CREATE TABLE NOTES (ID INTEGER NOT NULL PRIMARY KEY, BODY VARCHAR(40))");
    const QString message = DatabaseFailure([&] {
        Run(database, "INSERT INTO NOTES (ID, BODY) VALUES (1, :body)", [](TIBQuery &query) {
            // WIN1252 has no Cyrillic letters, so the engine must raise an error; question marks
            // in their place would be a silent loss.
            query.Params()->ParamByName("body")->SetValue(QStringLiteral("Привет"));
        });
    });
    EXPECT_TRUE(message.contains("transliterate", Qt::CaseInsensitive)) << message.toStdString();
    // The failed Run never reached its commit, so its transaction is ended here before Value
    // starts counting.
    database->DefaultTransaction()->Rollback();
    EXPECT_EQ(Value(database, "SELECT COUNT(*) FROM NOTES").toInt(), 0);
}

TEST_P(FirebirdSettingsTest, ANewDatabaseHasThePageSizeAsked)
{
    for (const int pageSize : {4096, 16384}) {
        TIBDatabase *database = Created({QStringLiteral("page_size=%1").arg(pageSize)});
        EXPECT_EQ(Value(database, "SELECT MON$PAGE_SIZE FROM MON$DATABASE").toInt(), pageSize);
    }
    // With no page_size line the new database gets pages of 8192 bytes.
    EXPECT_EQ(Value(Created(), "SELECT MON$PAGE_SIZE FROM MON$DATABASE").toInt(), 8192);
}

TEST_P(FirebirdSettingsTest, APageSizeTheEngineCannotUseIsRefusedBeforeCreating)
{
    // Unborn and not Created, as there must be no file for TearDown to drop.
    TIBDatabase *database = Unborn({"page_size=1000"});
    const QString message = DatabaseFailure([&] { database->CreateDatabase(); });
    EXPECT_TRUE(message.contains("page_size must be 4096, 8192, 16384 or 32768"))
        << message.toStdString();
    EXPECT_FALSE(database->Connected());
    // Opening fails too, which shows that the refused call left no database behind.
    EXPECT_FALSE(DatabaseFailure([&] { database->Open(); }).isEmpty());
}

TEST_P(FirebirdSettingsTest, TheRoleGivesItsRightsToTheConnection)
{
    TIBDatabase *owner = Connection();
    Run(owner, "CREATE TABLE SECRETS (ID INTEGER)");
    Run(owner, "CREATE ROLE ZEL_CLERK");
    Run(owner, "GRANT SELECT ON SECRETS TO ROLE ZEL_CLERK");
    // The name is in upper case because Firebird folds unquoted names to it, and random because
    // users belong to the server and are shared by all its databases.
    const QString user =
        QStringLiteral("ZEL_") + QUuid::createUuid().toString(QUuid::Id128).left(12).toUpper();
    const QString password = QStringLiteral("Pw") + QUuid::createUuid().toString(QUuid::Id128);
    // The embedded engine trusts the name it is given; a server knows its users.
    if (Server())
        Run(owner, QStringLiteral("CREATE USER %1 PASSWORD '%2'").arg(user, password));
    Run(owner, "GRANT ZEL_CLERK TO " + user);

    // The same user connects first without the role and then with it, so the right to read SECRETS
    // can only come from the role.
    for (const QString &role : {QString(), QStringLiteral("ZEL_CLERK")}) {
        SCOPED_TRACE(role.toStdString());
        TIBDatabase *clerk = Connection();
        // Removes the login that Connection has set, so that the new user is the one who connects.
        clerk->Params()->Clear();
        clerk->Params()->Add("user_name=" + user);
        clerk->Params()->Add("password=" + password);
        if (!role.isEmpty())
            clerk->Params()->Add("sql_role_name=" + role);
        EXPECT_EQ(Value(clerk, "SELECT CURRENT_ROLE FROM RDB$DATABASE").toString().trimmed(),
                  role.isEmpty() ? QStringLiteral("NONE") : role);
        if (role.isEmpty()) {
            EXPECT_TRUE(DatabaseFailure([&] {
                            Value(clerk, "SELECT COUNT(*) FROM SECRETS");
                        }).contains("no permission", Qt::CaseInsensitive));
            // Value raised before its commit, so the transaction is still open.
            clerk->DefaultTransaction()->Rollback();
        } else {
            // The table is empty: being allowed to count is the point, not the number.
            EXPECT_EQ(Value(clerk, "SELECT COUNT(*) FROM SECRETS").toInt(), 0);
        }
        clerk->Close();
    }
    // A server's user would outlive the test database, so it is dropped by hand.
    if (Server())
        Run(owner, "DROP USER " + user);
}

TEST_P(FirebirdSettingsTest, ARoleNameCannotCarryOtherOptions)
{
    // Qt separates connect options by semicolons, so the part after this one would be read as an
    // option of its own.
    TIBDatabase *database = Connection({"sql_role_name=ZEL_CLERK;ISC_DPB_OTHER=1"});
    EXPECT_TRUE(DatabaseFailure([&] { database->Open(); }).contains("holds a semicolon"));
    EXPECT_FALSE(database->Connected());
}

TEST_P(FirebirdSettingsTest, TheConnectionSpeaksDialectThreeAndRefusesAnother)
{
    TIBDatabase *database = Created();
    EXPECT_EQ(database->SQLDialect(), 3);
    EXPECT_EQ(Value(database, "SELECT MON$SQL_DIALECT FROM MON$DATABASE").toInt(), 3);
    // Dialect 1 divides integers into a float and reads double quotes as a string.
    EXPECT_EQ(Value(database, "SELECT 7 / 2 FROM RDB$DATABASE").toInt(), 3);
    EXPECT_EQ(Value(database, "SELECT 1 AS \"Mixed Case\" FROM RDB$DATABASE").toInt(), 1);
    // The refusal must also leave the property at 3.
    EXPECT_TRUE(DatabaseFailure([&] { database->SetSQLDialect(1); }).contains("dialect 3 only"));
    EXPECT_EQ(database->SQLDialect(), 3);
}

TEST_P(FirebirdSettingsTest, NoMessageShowsThePassword)
{
    // Random, so it cannot turn up in a message by chance.
    const QString password = QStringLiteral("Secret-") + QUuid::createUuid().toString(QUuid::Id128);
    struct TFailure
    {
        const char *what;
        std::function<void(TIBDatabase &)> action;
    };
    std::vector<TFailure> failures{
        {"a missing database",
         [](TIBDatabase &database) {
             database.SetDatabaseName(database.DatabaseName() + ".missing");
             database.Open();
         }},
        {"creating over a database", [](TIBDatabase &database) { database.CreateDatabase(); }},
    };
    // The embedded engine asks for no password, so only a server can refuse one.
    if (Server())
        failures.push_back({"a wrong password", [](TIBDatabase &database) { database.Open(); }});
    for (const TFailure &failure : failures) {
        SCOPED_TRACE(failure.what);
        TIBDatabase *database = Connection();
        database->Params()->Clear();
        database->Params()->Add("user_name=" + Database().Settings().userName);
        database->Params()->Add("password=" + password);
        const QString message = DatabaseFailure([&] { failure.action(*database); });
        // Without an error text the two checks below would pass for nothing.
        EXPECT_FALSE(message.isEmpty());
        EXPECT_FALSE(message.contains(password)) << message.toStdString();
        // "Secret-" has 7 characters, so this looks for the first 12 of the random part and also
        // finds a password that was cut short.
        EXPECT_FALSE(message.contains(password.mid(7, 12))) << message.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(FirebirdDatabases, FirebirdSettingsTest,
                         testing::ValuesIn(TestDatabaseKindsWithDriver("QIBASE")),
                         TestDatabaseKindName);

} // namespace
} // namespace zel::test
