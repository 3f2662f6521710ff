#pragma once

#include <QByteArray>

struct pg_conn;

namespace zel::bench {

// PostgreSQL alone: a SELECT run through libpq to its last row, each value of each row read once
// and none kept; the connection is made once, outside what is timed.
class TPostgresLoop
{
public:
    // conninfo: libpq's key=value connection string.
    explicit TPostgresLoop(const QByteArray &conninfo);
    ~TPostgresLoop();
    TPostgresLoop(const TPostgresLoop &) = delete;
    TPostgresLoop &operator=(const TPostgresLoop &) = delete;

    // The whole result at once (PQexec), as Qt's driver takes it; returns the number of rows.
    // Throws std::runtime_error with the server's message.
    int Run(const QByteArray &select);
    // Runs a statement that returns no rows.
    void Execute(const QByteArray &statement);

private:
    pg_conn *connection_ = nullptr;
};

} // namespace zel::bench
