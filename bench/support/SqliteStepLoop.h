#pragma once

#include <QByteArray>
#include <QString>

#include <sqlite3.h>

namespace zel::bench {

// SQLite alone: a SELECT stepped to its last row through sqlite3's own interface, each value of
// each row read once and none kept; the cheapest that any client of SQLite can read it. The
// connection is made once, outside what is timed.
class TSqliteStepLoop
{
public:
    explicit TSqliteStepLoop(const QString &path);
    ~TSqliteStepLoop();
    TSqliteStepLoop(const TSqliteStepLoop &) = delete;
    TSqliteStepLoop &operator=(const TSqliteStepLoop &) = delete;

    // Runs select to its last row, or to its first limit rows; returns the number of rows read.
    // Throws std::runtime_error.
    int Run(const QByteArray &select, int limit = -1);

private:
    sqlite3 *db_ = nullptr;
};

} // namespace zel::bench
