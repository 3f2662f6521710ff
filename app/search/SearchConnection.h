#pragma once

#include <QString>
#include <QStringList>

// Where the search program finds its orders and who it is there. The user name and the password
// come from a settings file or from the environment (ISC_USER, ISC_PASSWORD), never from the
// command line, and are never written anywhere.
struct TSearchConnection
{
    QString driver = QStringLiteral("QIBASE");
    // A file for the embedded engine or SQLite, host[/port]:path for a Firebird server,
    // host[/port]:database or a database of the local server for PostgreSQL.
    QString databaseName;
    QString user;
    QString password;

    bool IsServer() const;

    // The connection that the program's arguments ask for:
    //   --database NAME    the database (default: the sample in dataFolder)
    //   --settings FILE    an INI file with [database] name=, driver=, user=, password=
    // and --search, which is the program's own and left to it. A file name (not
    // host:path) ending in .sqlite, .sqlite3 or .db is a SQLite file unless the settings file
    // names the driver.
    // Raises zel::Exception on an argument it does not know, on a password given on the command
    // line, on a settings file holding a password that others may read or naming a driver other
    // than QIBASE, QSQLITE and QPSQL.
    static TSearchConnection FromArguments(const QStringList &arguments, const QString &dataFolder);
};
