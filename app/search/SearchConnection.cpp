/*
 * Works out which database to open, with which driver and as whom. FromArguments starts from the
 * sample file and the environment, then applies the arguments from left to right, so a later one
 * replaces what an earlier one set; readSettings does the same for the keys its file holds. The
 * driver and the user are completed after the last argument, when the database name is final.
 */
#include "SearchConnection.h"

#include <zel/platform/core/Exceptions.h>

#include <QFileInfo>
#include <QSettings>

namespace {

// Qt's names for its SQL drivers, compared exactly: qsqlite in lower case is refused.
const QString firebird = QStringLiteral("QIBASE");
const QString sqlite = QStringLiteral("QSQLITE");
const QString postgres = QStringLiteral("QPSQL");

// Looks at what follows the last dot, in any case: Orders.DB counts as SQLite, orders.db.fdb does
// not.
bool isSqliteFile(const QString &databaseName)
{
    const QString suffix = QFileInfo(databaseName).suffix().toLower();
    return suffix == QLatin1String("sqlite") || suffix == QLatin1String("sqlite3") ||
           suffix == QLatin1String("db");
}

// Returns whether the file names the driver.
bool readSettings(const QString &fileName, TSearchConnection &connection)
{
    // Keys absent from the file leave the connection's values as they were. The check for a file
    // comes first because QSettings treats a missing one as empty, without an error.
    const QFileInfo info(fileName);
    if (!info.isFile())
        throw zel::Exception(QStringLiteral("The settings file %1 does not exist").arg(fileName));
    QSettings settings(fileName, QSettings::IniFormat);
    settings.beginGroup(QStringLiteral("database"));
    // Tested before any value is taken over, and on the key's presence, even with an empty
    // password. Mode 640 is refused, 600 passes.
    if (settings.contains(QStringLiteral("password")) &&
        (info.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther)))
        throw zel::Exception(QStringLiteral("The settings file %1 holds a password and others may "
                                            "read it: make it readable by you only (chmod 600)")
                                 .arg(fileName));
    connection.databaseName =
        settings.value(QStringLiteral("name"), connection.databaseName).toString();
    // Naming the driver counts even when it is the default QIBASE, because it stops the caller
    // from guessing by file ending.
    const bool driverGiven = settings.contains(QStringLiteral("driver"));
    connection.driver = settings.value(QStringLiteral("driver"), connection.driver).toString();
    if (connection.driver != firebird && connection.driver != sqlite &&
        connection.driver != postgres)
        throw zel::Exception(QStringLiteral("The settings file %1 names the driver %2: the search "
                                            "program runs on QIBASE (Firebird), QSQLITE or QPSQL "
                                            "(PostgreSQL)")
                                 .arg(fileName, connection.driver));
    connection.user = settings.value(QStringLiteral("user"), connection.user).toString();
    connection.password =
        settings.value(QStringLiteral("password"), connection.password).toString();
    return driverGiven;
}

} // namespace

bool TSearchConnection::IsServer() const
{
    // A drive letter is not a host: "C:" stands for a local file. A PostgreSQL database is
    // always on a server, the local one for a plain name.
    const qsizetype colon = databaseName.indexOf(u':');
    // host:/data/a.fdb has its colon at 4 and is a server; C:/a.fdb has it at 1 and a plain name
    // gives -1, so both are local. SQLite is not a server whatever its name.
    return (driver == firebird && colon > 1) || driver == postgres;
}

TSearchConnection TSearchConnection::FromArguments(const QStringList &arguments,
                                                   const QString &dataFolder)
{
    TSearchConnection connection;
    connection.databaseName = dataFolder + QStringLiteral("/commandes.fdb");
    // An unset variable gives an empty string, which the last step may replace for the user name.
    connection.user = qEnvironmentVariable("ISC_USER");
    connection.password = qEnvironmentVariable("ISC_PASSWORD");
    bool driverGiven = false;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &argument = arguments[i];
        // Takes the next argument and moves the loop's index past it, so it is not read again as
        // an option. The reference to the option itself stays valid for the message.
        const auto value = [&]() -> QString {
            if (i + 1 >= arguments.size())
                throw zel::Exception(QStringLiteral("%1 needs a value").arg(argument));
            return arguments[++i];
        };
        // The password test matches prefixes, to catch --password=x too, and its message keeps
        // only the part before the equals sign so that the secret is not shown. readSettings
        // stands first in its condition so that it runs even when a driver was already named.
        if (argument == QLatin1String("--database"))
            connection.databaseName = value();
        else if (argument == QLatin1String("--settings"))
            driverGiven = readSettings(value(), connection) || driverGiven;
        else if (argument == QLatin1String("--search") || argument == QLatin1String("--order"))
            continue;
        else if (argument.startsWith(QLatin1String("--password")) ||
                 argument.startsWith(QLatin1String("--user")))
            throw zel::Exception(QStringLiteral("%1: give the user and the password in a settings "
                                                "file (--settings) or in ISC_USER and "
                                                "ISC_PASSWORD, not on the command line")
                                     .arg(argument.section(u'=', 0, 0)));
        else
            throw zel::Exception(QStringLiteral("Unknown argument %1 (known: --database NAME, "
                                                "--settings FILE, --search, --order)")
                                     .arg(argument));
    }
    // Waits for the end of the loop because --database may come after --settings. With
    // host:/data/a.db the driver stays QIBASE, since that is a server.
    if (!driverGiven && !connection.IsServer() && isSqliteFile(connection.databaseName))
        connection.driver = sqlite;
    // Needs the final driver: SQLite gets no user name, and a server is left without one rather
    // than given a guess.
    if (connection.driver == firebird && connection.user.isEmpty() && !connection.IsServer())
        connection.user = QStringLiteral("SYSDBA"); // the embedded engine trusts the name given
    return connection;
}
