#pragma once

#include <QString>
#include <ibase.h>

class QSqlDriver;

// The calls of the Firebird client library that Qt's driver does not make: creating and dropping a
// database, and asking whether an attachment still answers.
namespace zel::FirebirdClient {

struct TLogin
{
    QString userName;
    QString password;
};

struct TNewDatabase
{
    int pageSize = 8192;
    QString characterSet = QStringLiteral("UTF8");
    int sqlDialect = 3;
};

// target is a path for the embedded engine or host[/port]:path for a server. Both raise
// EDatabaseError with the engine's reason, which never holds the password.
void CreateDatabase(const QString &target, const TLogin &login, const TNewDatabase &settings);
void DropDatabase(const QString &target, const TLogin &login);

// The engine's own words for a failed call, one message after another.
QString StatusText(const ISC_STATUS *status);
bool Failed(const ISC_STATUS *status);

// Why the attachment of a Firebird connection no longer answers; empty while it does, and for
// every other driver.
QString LinkFailure(const QSqlDriver *driver);

} // namespace zel::FirebirdClient
