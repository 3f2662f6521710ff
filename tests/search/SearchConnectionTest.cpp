/*
 * Checks how command-line arguments, a settings file and environment variables turn into a driver,
 * a database name and credentials. Most tests pass an argument list and a data folder to
 * FromArguments, then read the fields of the connection or the text of the exception. The
 * environment belongs to the whole process, so tests that depend on ISC_USER or ISC_PASSWORD set
 * or clear them first. Settings files are written to temporary folders that go away with the test.
 */
#include "SearchConnection.h"

#include <zel/platform/core/Exceptions.h>

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace zel::test {
namespace {

QStringList args(std::initializer_list<const char *> list)
{
    // The program's name comes first, as in the arguments of a real process.
    QStringList result{"zel-search"};
    // The text is copied into a QString, so callers may pass constData() of a temporary byte
    // array, as the table of drivers does.
    for (const char *arg : list)
        result << QString::fromUtf8(arg);
    return result;
}

TEST(SearchConnection, DefaultsToTheSampleFileForTheEmbeddedEngine)
{
    // Values left in the environment would take the place of the defaults expected here.
    qunsetenv("ISC_USER");
    qunsetenv("ISC_PASSWORD");
    const TSearchConnection connection =
        TSearchConnection::FromArguments(args({"--search"}), "/data");
    EXPECT_EQ(connection.driver, "QIBASE");
    // With no database named, the sample's file name is joined to the folder given as second
    // argument.
    EXPECT_EQ(connection.databaseName, "/data/commandes.fdb");
    EXPECT_FALSE(connection.IsServer());
    EXPECT_EQ(connection.user, "SYSDBA");
    EXPECT_TRUE(connection.password.isEmpty());
}

TEST(SearchConnection, ServerCredentialsComeFromTheEnvironment)
{
    qputenv("ISC_USER", "CLERK");
    qputenv("ISC_PASSWORD", "s3cret");
    // The name has the form host/port:path; the host before the colon is what makes it a server.
    const TSearchConnection connection = TSearchConnection::FromArguments(
        args({"--database", "db.example/3050:/srv/orders.fdb"}), "/data");
    // Cleared before the checks, so that not even a failing one leaves these values to later
    // tests.
    qunsetenv("ISC_USER");
    qunsetenv("ISC_PASSWORD");
    EXPECT_TRUE(connection.IsServer());
    EXPECT_EQ(connection.user, "CLERK");
    EXPECT_EQ(connection.password, "s3cret");
}

// Writes an INI file readable by its owner only; returns its path.
QString settingsFile(const QTemporaryDir &directory, const char *name, const QByteArray &text)
{
    const QString path = directory.filePath(QString::fromUtf8(name));
    QFile file(path);
    // A short write counts as a failure too. It is reported without stopping, and the path is
    // returned all the same, so the test using it will probably fail as well.
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
        ADD_FAILURE() << "cannot write " << path.toStdString();
    file.close();
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return path;
}

TEST(SearchConnection, TheFileNameOrTheSettingsChooseTheDriver)
{
    // A user from the environment would replace the names expected in the table, both SYSDBA and
    // the empty ones.
    qunsetenv("ISC_USER");
    QTemporaryDir directory;
    ASSERT_TRUE(directory.isValid());
    // The rows fix an order of precedence. A driver in the settings wins over the extension, so
    // orders.db with QIBASE stays QIBASE. Without one, a host prefix makes it QIBASE even for a
    // .db path, then a SQLite extension in either case gives QSQLITE, and whatever is left falls
    // to QIBASE. SYSDBA is filled in only for QIBASE without a host.
    const struct
    {
        const char *what;
        QStringList arguments;
        const char *driver;
        const char *user; // only the embedded engine needs a name to trust
    } cases[] = {
        {".sqlite", args({"--database", "/d/orders.sqlite"}), "QSQLITE", ""},
        {".SQLite3", args({"--database", "/d/orders.SQLite3"}), "QSQLITE", ""},
        {".db", args({"--database", "orders.db"}), "QSQLITE", ""},
        {".fdb", args({"--database", "/d/orders.fdb"}), "QIBASE", "SYSDBA"},
        {"a server", args({"--database", "db.example:/srv/orders.db"}), "QIBASE", ""},
        {"no extension", args({"--database", "/d/orders"}), "QIBASE", "SYSDBA"},
        {"the settings' driver over the extension",
         args({"--settings",
               settingsFile(directory, "fb.ini", "[database]\nname=/d/orders.db\ndriver=QIBASE\n")
                   .toUtf8()
                   .constData()}),
         "QIBASE", "SYSDBA"},
        {"the settings' driver for any name",
         args({"--settings", settingsFile(directory, "sqlite.ini",
                                          "[database]\nname=/d/orders.data\ndriver=QSQLITE\n")
                                 .toUtf8()
                                 .constData()}),
         "QSQLITE", ""},
        {"a name from the settings",
         args({"--settings",
               settingsFile(directory, "name.ini", "[database]\nname=/d/orders.sqlite\n")
                   .toUtf8()
                   .constData()}),
         "QSQLITE", ""},
        {"PostgreSQL from the settings",
         args({"--settings", settingsFile(directory, "pg.ini",
                                          "[database]\nname=db.example/5433:orders\ndriver=QPSQL\n")
                                 .toUtf8()
                                 .constData()}),
         "QPSQL", ""},
    };
    // The message c.what names the failing row, since all rows share the same two checks.
    for (const auto &c : cases) {
        const TSearchConnection connection = TSearchConnection::FromArguments(c.arguments, "/data");
        EXPECT_EQ(connection.driver, c.driver) << c.what;
        EXPECT_EQ(connection.user, c.user) << c.what;
    }
}

// A PostgreSQL database is on a server, the local one for a plain name: the program never makes
// a file for it.
TEST(SearchConnection, APostgreSQLDatabaseIsOnAServerWhateverItsName)
{
    // The last name looks like a SQLite file and the second like a server, yet each gives true
    // with QPSQL and false with QSQLITE: for these two drivers the name has no say. The fields are
    // set directly, so no parsing is involved.
    for (const char *name : {"orders", "db.example/5433:orders", "/d/orders.db"}) {
        TSearchConnection connection;
        connection.driver = QStringLiteral("QPSQL");
        connection.databaseName = QString::fromLatin1(name);
        EXPECT_TRUE(connection.IsServer()) << name;
        connection.driver = QStringLiteral("QSQLITE");
        EXPECT_FALSE(connection.IsServer()) << name;
    }
}

TEST(SearchConnection, RefusesADriverItDoesNotRunOn)
{
    QTemporaryDir directory;
    ASSERT_TRUE(directory.isValid());
    // Goes through a settings file because that is where a driver can be named outright.
    const QString path =
        settingsFile(directory, "mysql.ini", "[database]\nname=orders\ndriver=QMYSQL\n");
    try {
        TSearchConnection::FromArguments(args({"--settings", path.toUtf8().constData()}), "/d");
        ADD_FAILURE() << "took QMYSQL";
    } catch (const Exception &e) {
        // The message must name the refused driver as well as ones that can be used instead, so
        // that the user can correct the file.
        EXPECT_TRUE(e.Message().contains("QMYSQL")) << e.Message().toStdString();
        EXPECT_TRUE(e.Message().contains("QSQLITE")) << e.Message().toStdString();
        EXPECT_TRUE(e.Message().contains("QPSQL")) << e.Message().toStdString();
    }
}

TEST(SearchConnection, RefusesCredentialsOnTheCommandLineAndUnknownArguments)
{
    // Covers a password as a separate word and joined with an equals sign, a user name, an unknown
    // option, and --database with no value after it. Arguments of a running process can usually be
    // read by other users of the machine, which a password must not be.
    const std::vector<QStringList> refused = {
        args({"--password", "x"}), args({"--password=x"}), args({"--user", "SYSDBA"}),
        args({"--verbose"}),       args({"--database"}),
    };
    for (const QStringList &arguments : refused) {
        try {
            TSearchConnection::FromArguments(arguments, "/data");
            ADD_FAILURE() << "accepted: " << arguments.join(' ').toStdString();
        } catch (const Exception &e) {
            // Only the presence of a message is required here; its wording is free to change.
            EXPECT_FALSE(e.Message().isEmpty());
        }
    }
}

TEST(SearchConnection, SettingsFileWithAPasswordMustBeReadableByItsOwnerOnly)
{
    QTemporaryDir directory;
    ASSERT_TRUE(directory.isValid());
    const QString path = directory.filePath("search.ini");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[database]\nname=db.example:/srv/orders.fdb\nuser=CLERK\npassword=s3cret\n");
    file.close();

    // Owner read and write plus read for others is mode 604 on Unix. That single extra bit is
    // enough for the file to be refused.
    ASSERT_TRUE(file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                    QFileDevice::ReadOther));
    try {
        TSearchConnection::FromArguments(args({"--settings", path.toUtf8().constData()}), "/d");
        ADD_FAILURE() << "a password readable by others was taken";
    } catch (const Exception &e) {
        // The message has to give the remedy without repeating the password, since error texts end
        // up on screens and in logs.
        EXPECT_TRUE(e.Message().contains("chmod 600")) << e.Message().toStdString();
        EXPECT_FALSE(e.Message().contains("s3cret"));
    }

    // The same file with mode 600 is now accepted, which shows that the permissions and not the
    // contents caused the refusal.
    ASSERT_TRUE(file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    const TSearchConnection connection =
        TSearchConnection::FromArguments(args({"--settings", path.toUtf8().constData()}), "/d");
    EXPECT_EQ(connection.databaseName, "db.example:/srv/orders.fdb");
    EXPECT_TRUE(connection.IsServer());
    EXPECT_EQ(connection.user, "CLERK");
    EXPECT_EQ(connection.password, "s3cret");
}

} // namespace
} // namespace zel::test
