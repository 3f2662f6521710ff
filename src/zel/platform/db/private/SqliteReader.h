#pragma once

#include <zel/platform/db/private/TRecordCursor.h>

#include <QSqlDatabase>
#include <QVariantList>
#include <memory>

namespace zel {

// Reads a SELECT through the sqlite3 handle of a Qt SQLite connection, straight into the
// columns: no variant per value. Column types follow the declared types by SQLite's affinity
// rules (DATE, TIME and DATETIME read as dates and times); a column without a declared type takes
// the type of its first value, and a column that turns out to hold other values widens (integer
// to float, anything to text or blob).
class SqliteReader
{
public:
    // False when the connection is not a SQLite connection that gives its handle.
    static bool CanRead(const QSqlDatabase &connection);

    // Runs sql, whose parameters are positional, with values already in bindable form, and gives
    // its rows to read. Raises EDatabaseError with SQLite's message when the statement fails. The
    // statement stays compiled for the next read of the same text on the connection.
    static TRecordCursorPtr Open(const QSqlDatabase &connection, const QString &sql,
                                 const QVariantList &values);
    // True when the connection is a SQLite connection outside any transaction: SQLite ends a
    // transaction by itself on some errors, such as a full disk.
    static bool OutsideTransaction(const QSqlDatabase &connection);
    // Frees the statements kept for the connection; SQLite cannot close a connection before.
    static void Release(const QSqlDatabase &connection);
};

} // namespace zel
