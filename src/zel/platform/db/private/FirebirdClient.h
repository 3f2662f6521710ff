#pragma once

#include <QSqlError>
#include <QString>
#include <QStringList>
#include <ibase.h>

class QSqlDriver;

namespace zel {
struct TTransactionParams;
}

// The calls of the Firebird client library that Qt SQL has no call for: creating and dropping a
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
// A failed call as Qt SQL reports it: what failed, the engine's words, and its SQL code.
QSqlError ErrorOf(const QString &what, const ISC_STATUS *status, QSqlError::ErrorType type);

// True for a connection through our Firebird driver.
bool IsFirebird(const QSqlDriver *driver);

// The transaction parameter block of a transaction's Params; empty for the engine's defaults.
QByteArray TransactionBlock(const TTransactionParams &params);

// Why the attachment of a Firebird connection no longer answers; empty while it does, and for
// every other driver.
QString LinkFailure(const QSqlDriver *driver);

} // namespace zel::FirebirdClient
