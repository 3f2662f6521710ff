#pragma once

#include <zel/platform/db/private/TRecordCursor.h>

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <memory>

// Running the statements of datasets and providers on a Qt SQL connection.
namespace zel {

class TParams;

// Runs a SELECT with the values of params for its ":name" parameters and gives its rows to read.
// Raises EDatabaseError with the database's message when the statement fails.
TRecordCursorPtr OpenRecords(QSqlDatabase connection, const QString &sql, const TParams &params);

// Runs a command with the values of params; returns the rows it affected.
int ExecuteCommand(QSqlDatabase connection, const QString &sql, const TParams &params);

// Runs sql, whose parameters are positional, with values, through its engine's Atomically;
// returns whether it succeeded. A statement without parameters runs as it stands: PostgreSQL
// prepares only queries and the statements that change rows, not CREATE TABLE and the like.
bool RunStatement(QSqlQuery &query, const QString &sql, const QVariantList &values);

// The message of the query's last error, after what failed.
QString SQLErrorMessage(const QString &what, const QSqlQuery &query);

// Raises EConnectionLost when the query failed because its server no longer answers.
void RaiseIfConnectionLost(const QString &what, const QSqlQuery &query);
// Raises the query's last error: EConnectionLost for a lost server, else EDatabaseError.
[[noreturn]] void RaiseSQLError(const QString &what, const QSqlQuery &query);

} // namespace zel
