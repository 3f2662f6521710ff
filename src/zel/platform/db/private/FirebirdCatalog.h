#pragma once

#include <QSqlIndex>
#include <QSqlRecord>
#include <QString>
#include <map>

class QSqlDriver;

// What the system tables of a Firebird database say of its tables, read through a driver's
// statements: the columns of a table, its primary key, the declared precision of a decimal.
namespace zel::FirebirdCatalog {

// A name as the system tables hold it: a quoted name as written, an unquoted one in capitals.
QString StoredName(const QString &identifier);

// The columns of table, in order, with their types, lengths in characters (digits for a
// decimal), scale and NOT NULL flag; empty for a table that does not exist.
QSqlRecord TableRecord(const QSqlDriver &driver, const QString &table);
// The columns of the table's primary key, typed as TableRecord types them.
QSqlIndex PrimaryIndex(const QSqlDriver &driver, const QString &table);
// The precision that each decimal column of relation (as stored) declares, by column name; empty
// for no relation (an expression).
std::map<QString, int> DeclaredPrecisions(const QSqlDriver &driver, const QString &relation);

} // namespace zel::FirebirdCatalog
