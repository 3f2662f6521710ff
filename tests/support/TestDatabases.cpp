/*
 * Makes a throwaway database for each test on SQLite, embedded Firebird, a Firebird server or
 * PostgreSQL, and deletes it afterwards. TestDatabaseKinds() pairs a creating function with one
 * that tells why the kind cannot run here, and DatabaseTest::SetUp asks the second before it calls
 * the first. The result is a TestDatabase, which holds the connection settings and a callback that
 * deletes the database. Its destructor removes the connections that Connect() opened before it
 * runs that callback.
 */
#include "TestDatabases.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUuid>
#include <stdexcept>
#include <utility>

namespace zel::test {

namespace {

std::runtime_error Failure(const QString &message)
{
    return std::runtime_error(message.toStdString());
}

// An empty string means that nothing is missing. The functions below keep this convention, and
// DatabaseTest::SetUp relies on it.
QString DriverMissing(const QString &driver, const QString &package)
{
    if (QSqlDatabase::isDriverAvailable(driver))
        return {};
    return QStringLiteral("the Qt SQL driver %1 is not installed (package %2)")
        .arg(driver, package);
}

QString IsqlPath()
{
    return QStandardPaths::findExecutable(QStringLiteral("isql-fb"));
}

QString FirebirdToolsMissing()
{
    if (QString reason =
            DriverMissing(QStringLiteral("QIBASE"), QStringLiteral("libqt6sql6-ibase"));
        !reason.isEmpty())
        return reason;
    if (IsqlPath().isEmpty())
        return QStringLiteral("isql-fb is not installed (package firebird3.0-utils)");
    return {};
}

QString FirebirdServerMissing()
{
    // Reports the first variable that is unset or empty. ZEL_FB_PORT and ZEL_FB_USER are not asked
    // for because CreateFirebirdServer has defaults for them.
    for (const char *variable : {"ZEL_FB_HOST", "ZEL_FB_PASSWORD", "ZEL_FB_SERVER_DIR"}) {
        if (qEnvironmentVariableIsEmpty(variable))
            return QStringLiteral(
                       "no Firebird server (%1 is not set): run 'scripts/services start' "
                       "as root, then eval \"$(scripts/services env)\"")
                .arg(QLatin1String(variable));
    }
    return FirebirdToolsMissing();
}

QString PostgresServerMissing()
{
    // All five are required: PostgresServer() reads them without any default.
    for (const char *variable :
         {"ZEL_PG_HOST", "ZEL_PG_PORT", "ZEL_PG_USER", "ZEL_PG_PASSWORD", "ZEL_PG_DATABASE"}) {
        if (qEnvironmentVariableIsEmpty(variable))
            return QStringLiteral(
                       "no PostgreSQL server (%1 is not set): run 'scripts/services start' "
                       "as root, then eval \"$(scripts/services env)\"")
                .arg(QLatin1String(variable));
    }
    return DriverMissing(QStringLiteral("QPSQL"), QStringLiteral("libqt6sql6-psql"));
}

QString SqlString(QString text)
{
    // Quotes inside the text are doubled, so it's becomes 'it''s'. The text is taken by value
    // because replace() changes it in place.
    return QLatin1Char('\'') + text.replace(QLatin1Char('\''), QLatin1String("''")) +
           QLatin1Char('\'');
}

// Neither Qt's driver nor plain SQL can create or drop a Firebird database; isql can. The
// script, not the command line, carries the password.
void RunIsql(const QString &script)
{
    QProcess isql;
    // Error messages then arrive in the same output that the exception below quotes.
    isql.setProcessChannelMode(QProcess::MergedChannels);
    // With -b isql stops at the first error and returns a failing exit code, which is how a bad
    // statement is noticed.
    isql.start(IsqlPath(), {QStringLiteral("-q"), QStringLiteral("-b")});
    isql.write(script.toUtf8());
    // The end of the input is what makes isql finish; without it the wait below would run into its
    // 60 seconds.
    isql.closeWriteChannel();
    const bool finished = isql.waitForFinished(60000);
    if (!finished || isql.exitStatus() != QProcess::NormalExit || isql.exitCode() != 0) {
        // When isql did not start or did not end in time there may be no output, so the error of
        // QProcess is reported instead.
        const QString output =
            finished ? QString::fromLocal8Bit(isql.readAll()).trimmed() : isql.errorString();
        throw Failure(QStringLiteral("isql-fb failed: ") + output);
    }
}

QString CreateDatabaseScript(const QString &target, const QString &login)
{
    // The login text starts with its own space, hence no gap between %1 and %2. Passing both to
    // one arg() call keeps a % inside a password from being taken for a placeholder.
    return QStringLiteral("SET SQL DIALECT 3;\nCREATE DATABASE %1%2 PAGE_SIZE 8192 "
                          "DEFAULT CHARACTER SET UTF8;\n")
        .arg(SqlString(target), login);
}

QString Login(const QString &user, const QString &password)
{
    QString login = QStringLiteral(" USER ") + SqlString(user);
    // Embedded Firebird passes no password, and the clause is then left out.
    if (!password.isEmpty())
        login += QStringLiteral(" PASSWORD ") + SqlString(password);
    return login;
}

// Embedded Firebird keeps its lock files in FIREBIRD_LOCK; the default directory belongs to the
// firebird user. The test command sets it; a developer's plain run gets a private one.
void EnsureEmbeddedLockDirectory()
{
    if (!qEnvironmentVariableIsEmpty("FIREBIRD_LOCK"))
        return;
    const QString directory =
        QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) + "/zel-firebird-lock";
    if (!QDir().mkpath(directory))
        throw Failure(QStringLiteral("cannot create the Firebird lock directory ") + directory);
    // Set in the environment of this process, which isql inherits, so that isql and the client
    // library loaded here share one lock directory.
    qputenv("FIREBIRD_LOCK", QFile::encodeName(directory));
}

std::shared_ptr<QTemporaryDir> TemporaryDirectory()
{
    // Shared because the deleting callback is a std::function, which must be copyable, while
    // QTemporaryDir is not. The callback's copy keeps the directory alive after the creating
    // function returns.
    auto directory = std::make_shared<QTemporaryDir>();
    if (!directory->isValid())
        throw Failure(QStringLiteral("cannot create a temporary directory: ") +
                      directory->errorString());
    return directory;
}

std::unique_ptr<TestDatabase> CreateSqlite()
{
    auto directory = TemporaryDirectory();
    ConnectionSettings settings;
    settings.driver = QStringLiteral("QSQLITE");
    // Only the directory exists so far; SQLite creates the file when the first connection opens
    // it.
    settings.databaseName = directory->filePath(QStringLiteral("test.sqlite"));
    return std::make_unique<TestDatabase>(settings, [directory] { directory->remove(); });
}

// Embedded Firebird trusts the user name it is given and asks no password; SYSDBA owns the
// database and may do everything in it. Qt's driver always attaches with the UTF8 character set.
std::unique_ptr<TestDatabase> CreateFirebirdEmbedded()
{
    EnsureEmbeddedLockDirectory();
    auto directory = TemporaryDirectory();
    ConnectionSettings settings;
    settings.driver = QStringLiteral("QIBASE");
    settings.databaseName = directory->filePath(QStringLiteral("test.fdb"));
    settings.userName = QStringLiteral("SYSDBA");
    // If this throws, the local pointer is the last one and the directory is deleted with it.
    RunIsql(CreateDatabaseScript(settings.databaseName, Login(settings.userName, {})));
    return std::make_unique<TestDatabase>(settings, [directory] { directory->remove(); });
}

// The server creates the file in its own directory and deletes it on DROP DATABASE.
std::unique_ptr<TestDatabase> CreateFirebirdServer()
{
    ConnectionSettings settings;
    settings.driver = QStringLiteral("QIBASE");
    settings.hostName = qEnvironmentVariable("ZEL_FB_HOST");
    settings.port = qEnvironmentVariable("ZEL_FB_PORT", QStringLiteral("3050")).toInt();
    settings.userName = qEnvironmentVariable("ZEL_FB_USER", QStringLiteral("SYSDBA"));
    settings.password = qEnvironmentVariable("ZEL_FB_PASSWORD");
    // A path on the server's machine, not on this one. The random name keeps runs that share a
    // server apart.
    settings.databaseName = qEnvironmentVariable("ZEL_FB_SERVER_DIR") + QLatin1Char('/') +
                            QUuid::createUuid().toString(QUuid::Id128) + QStringLiteral(".fdb");
    // The host/port:path form that isql needs, for example localhost/3050:/data/x.fdb. The Qt
    // settings keep the three parts separate.
    const QString target = QStringLiteral("%1/%2:%3")
                               .arg(settings.hostName)
                               .arg(settings.port)
                               .arg(settings.databaseName);
    const QString login = Login(settings.userName, settings.password);
    RunIsql(CreateDatabaseScript(target, login));
    return std::make_unique<TestDatabase>(settings, [target, login] {
        // DROP DATABASE deletes the database one is connected to, so the script connects first.
        RunIsql(QStringLiteral("CONNECT %1%2;\nDROP DATABASE;\n").arg(SqlString(target), login));
    });
}

ConnectionSettings PostgresServer(const QString &databaseName)
{
    ConnectionSettings settings;
    settings.driver = QStringLiteral("QPSQL");
    settings.hostName = qEnvironmentVariable("ZEL_PG_HOST");
    settings.port = qEnvironmentVariable("ZEL_PG_PORT").toInt();
    settings.userName = qEnvironmentVariable("ZEL_PG_USER");
    settings.password = qEnvironmentVariable("ZEL_PG_PASSWORD");
    settings.databaseName = databaseName;
    return settings;
}

// A database is made and dropped from another one of the server, its maintenance database.
void RunOnPostgresServer(const QString &statement)
{
    QString failure;
    {
        // The callback is empty because this database is only borrowed and must survive.
        TestDatabase maintenance(PostgresServer(qEnvironmentVariable("ZEL_PG_DATABASE")), [] {});
        QSqlDatabase connection = maintenance.Connect();
        QSqlQuery query(connection);
        // The error is kept and thrown after the block. By then the query and the connection
        // handle are gone, in that order, followed by maintenance, which removes the connection.
        if (!query.exec(statement))
            failure = query.lastError().text();
    }
    if (!failure.isEmpty())
        throw Failure(QStringLiteral("%1 failed: %2").arg(statement, failure));
}

std::unique_ptr<TestDatabase> CreatePostgresServer()
{
    // Lower-case letters, digits and underscores only, so the name needs no quotes in SQL and
    // PostgreSQL does not fold it into something other than the name used to connect.
    const QString name = QStringLiteral("zel_test_") + QUuid::createUuid().toString(QUuid::Id128);
    // template0 is the template that PostgreSQL lets one copy with an encoding different from the
    // server's default.
    RunOnPostgresServer(
        QStringLiteral("CREATE DATABASE %1 TEMPLATE template0 ENCODING 'UTF8'").arg(name));
    return std::make_unique<TestDatabase>(PostgresServer(name), [name] {
        // FORCE ends sessions that are still connected, which would otherwise make the server
        // refuse to drop the database.
        RunOnPostgresServer(QStringLiteral("DROP DATABASE %1 WITH (FORCE)").arg(name));
    });
}

} // namespace

TestDatabase::TestDatabase(ConnectionSettings settings, std::function<void()> remove)
    : settings_(std::move(settings))
    , remove_(std::move(remove))
{}

TestDatabase::~TestDatabase()
{
    for (const QString &name : std::as_const(connectionNames_)) {
        // With false, a connection that is closed is not opened again just to be closed. The
        // temporary handle is gone before removeDatabase() runs.
        QSqlDatabase::database(name, false).close();
        QSqlDatabase::removeDatabase(name);
    }
    // An exception leaving a destructor would end the whole test program, so a failed deletion
    // becomes a test failure instead.
    try {
        remove_();
    } catch (const std::exception &error) {
        ADD_FAILURE() << "cannot delete the test database " << settings_.databaseName.toStdString()
                      << ": " << error.what();
    }
}

QSqlDatabase TestDatabase::Connect()
{
    // Qt keeps connections by name, and adding a name twice replaces the first; a random one lets
    // several connections live side by side.
    const QString name = QUuid::createUuid().toString(QUuid::Id128);
    QSqlDatabase database = QSqlDatabase::addDatabase(settings_.driver, name);
    // Noted before opening, so that the destructor also removes a connection that failed to open.
    connectionNames_ << name;
    database.setDatabaseName(settings_.databaseName);
    database.setHostName(settings_.hostName);
    database.setPort(settings_.port);
    database.setUserName(settings_.userName);
    database.setPassword(settings_.password);
    database.setConnectOptions(settings_.connectOptions);
    if (!database.open())
        throw Failure(
            QStringLiteral("cannot open the %1 database %2: %3")
                .arg(settings_.driver, settings_.databaseName, database.lastError().text()));
    return database;
}

const std::vector<TestDatabaseKind> &TestDatabaseKinds()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::vector<TestDatabaseKind> kinds{
        {"sqlite", QStringLiteral("QSQLITE"),
         [] {
             return DriverMissing(QStringLiteral("QSQLITE"), QStringLiteral("libqt6sql6-sqlite"));
         },
         CreateSqlite},
        {"firebird_embedded", QStringLiteral("QIBASE"), FirebirdToolsMissing,
         CreateFirebirdEmbedded},
        {"firebird_server", QStringLiteral("QIBASE"), FirebirdServerMissing, CreateFirebirdServer},
        {"postgresql", QStringLiteral("QPSQL"), PostgresServerMissing, CreatePostgresServer},
    };
    return kinds;
}

std::vector<TestDatabaseKind> TestDatabaseKindsWithDriver(const QString &driver)
{
    std::vector<TestDatabaseKind> kinds;
    // One driver can serve several kinds: QIBASE gives both the embedded and the server Firebird.
    // An unknown driver gives an empty list.
    for (const TestDatabaseKind &kind : TestDatabaseKinds())
        if (kind.driver == driver)
            kinds.push_back(kind);
    return kinds;
}

std::vector<TestDatabaseKind> TestDatabaseKindNamed(const std::string &name)
{
    // Returns a list of one kind, or an empty one, so that the result can be passed to
    // testing::ValuesIn like the others.
    std::vector<TestDatabaseKind> kinds;
    for (const TestDatabaseKind &kind : TestDatabaseKinds())
        if (kind.name == name)
            kinds.push_back(kind);
    return kinds;
}

std::string TestDatabaseKindName(const testing::TestParamInfo<TestDatabaseKind> &info)
{
    // GoogleTest allows only letters, digits and underscores here, so the names of the kinds must
    // keep to them.
    return info.param.name;
}

// GoogleTest finds this function by its name and uses it to print the parameter, which would
// otherwise appear as raw bytes.
void PrintTo(const TestDatabaseKind &kind, std::ostream *os)
{
    *os << kind.name;
}

void DatabaseTest::SetUp()
{
    const TestDatabaseKind &kind = GetParam();
    if (const QString reason = kind.unavailableReason(); !reason.isEmpty()) {
        // With ZEL_REQUIRE_DATABASES set, a kind that cannot run fails instead of being skipped.
        // Both macros return from this function only, so an overriding SetUp must check for them
        // before it uses the database.
        if (!qEnvironmentVariableIsEmpty("ZEL_REQUIRE_DATABASES"))
            FAIL() << kind.name << " is required but " << reason.toStdString();
        GTEST_SKIP() << kind.name << " cannot run here: " << reason.toStdString();
    }
    database_ = kind.create();
}

void DatabaseTest::TearDown()
{
    // Also runs after a skip, when there is no database and reset() does nothing. Deleting here,
    // within the test, lets a failed deletion count against it.
    database_.reset();
}

} // namespace zel::test
