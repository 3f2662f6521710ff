/*
 * Reads PostgreSQL results over a single libpq connection that the constructor opens and the
 * destructor closes. Run and Execute share it, and both clear their result before they throw
 * through fail.
 */
#include "support/PostgresLoop.h"

#include <benchmark/benchmark.h>
#include <libpq-fe.h>
#include <stdexcept>
#include <string>

namespace zel::bench {

namespace {

[[noreturn]] void fail(PGconn *connection, const char *what)
{
    throw std::runtime_error(std::string(what) + ": " + PQerrorMessage(connection));
}

} // namespace

TPostgresLoop::TPostgresLoop(const QByteArray &conninfo)
    : connection_(PQconnectdb(conninfo.constData()))
{
    if (PQstatus(connection_) != CONNECTION_OK) {
        // The message belongs to the connection, so it is copied before PQfinish frees it. The
        // destructor does not run when the constructor throws.
        const std::string reason = PQerrorMessage(connection_);
        PQfinish(connection_);
        throw std::runtime_error("cannot connect to PostgreSQL: " + reason);
    }
}

TPostgresLoop::~TPostgresLoop()
{
    PQfinish(connection_);
}

int TPostgresLoop::Run(const QByteArray &select)
{
    PGresult *result = PQexec(connection_, select.constData());
    if (PQresultStatus(result) != PGRES_TUPLES_OK) {
        // Clearing the result leaves the connection's error message intact for fail.
        PQclear(result);
        fail(connection_, "select");
    }
    const int rows = PQntuples(result);
    const int columns = PQnfields(result);
    qint64 sum = 0;
    // A NULL reads as an empty string of length 0, so it adds nothing.
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column)
            sum += PQgetlength(result, row, column) + *PQgetvalue(result, row, column);
    benchmark::DoNotOptimize(sum);
    PQclear(result);
    return rows;
}

void TPostgresLoop::Execute(const QByteArray &statement)
{
    PGresult *result = PQexec(connection_, statement.constData());
    // A statement that returns rows yields PGRES_TUPLES_OK and therefore throws here.
    const bool ok = PQresultStatus(result) == PGRES_COMMAND_OK;
    PQclear(result);
    if (!ok)
        fail(connection_, statement.constData());
}

} // namespace zel::bench
