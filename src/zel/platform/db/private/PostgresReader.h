#pragma once

#include <zel/platform/db/private/TRecordCursor.h>

#include <QVariantList>
#include <functional>
#include <map>

struct pg_conn;

namespace zel {

// Reads a SELECT through the libpq connection under Qt's PostgreSQL driver, straight into the
// columns: no variant per value. The server sends the whole result at once, as Qt's driver asks
// it to; the cursor hands it over a packet at a time. Column types follow the result's types;
// a type without a field type of its own (intervals, UUIDs, JSON, ...) reads as its text.
class PostgresReader
{
public:
    // Runs sql, whose parameters are numbered ($1, ...), with values in bindable form; run is how
    // the engine runs one statement (inside a savepoint in a transaction). knownTables holds the
    // names of the tables by their numbers (Oid) that the connection has asked for so far.
    // Raises EDatabaseError with the server's message, EConnectionLost when the server no longer
    // answers.
    static TRecordCursorPtr Open(pg_conn *connection, const QString &sql,
                                 const QVariantList &values,
                                 const std::function<bool(const std::function<bool()> &)> &run,
                                 std::map<unsigned, QString> &knownTables);
};

} // namespace zel
