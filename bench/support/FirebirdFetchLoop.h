#pragma once

#include <QByteArray>
#include <QString>

#include <ibase.h>

namespace zel::bench {

// Firebird alone: a SELECT fetched to its last row through the client library's own loop
// (isc_dsql_fetch into buffers described once), each value of each row read once and none kept.
// It attaches as Qt's driver does, with UTF8 as the connection's character set, so that the
// engine converts the same texts. The attachment is made once, outside what is timed.
class TFirebirdFetchLoop
{
public:
    // target: a path for the embedded engine, host/port:path on a server.
    TFirebirdFetchLoop(const QString &target, const QString &user, const QString &password);
    ~TFirebirdFetchLoop();
    TFirebirdFetchLoop(const TFirebirdFetchLoop &) = delete;
    TFirebirdFetchLoop &operator=(const TFirebirdFetchLoop &) = delete;

    // Runs select in a transaction of its own to its last row, or to its first limit rows;
    // returns the number of rows read.
    // Throws std::runtime_error with the engine's message.
    int Run(const QByteArray &select, int limit = -1);

private:
    isc_db_handle db_ = 0;
};

} // namespace zel::bench
