#include <zel/platform/db/private/PostgresSavepoints.h>

#include <libpq-events.h>
#include <libpq-fe.h>

#include <QByteArray>
#include <QList>

namespace zel::PostgresSavepoints {

namespace {

// What is known of a connection's savepoints, kept with the connection by libpq.
struct TState
{
    // Our own savepoint commands are running: their results are ours.
    bool ours = false;
    // The savepoint of the last statement that succeeded is still there, innermost.
    bool pending = false;
    // Results of others' commands that may have moved the savepoints, so far.
    quint64 others = 0;
};

// Commands that leave the transaction and its savepoints as they are. A function or DO block
// cannot end a transaction or touch its savepoints, and libpq's own steps (a protocol-level
// prepare) have no command tag.
bool keepsSavepoints(const PGresult *result)
{
    const ExecStatusType status = PQresultStatus(result);
    if (status == PGRES_SINGLE_TUPLE || status == PGRES_EMPTY_QUERY)
        return true;
    if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK)
        return false;
    const QByteArray tag = QByteArray(PQcmdStatus(const_cast<PGresult *>(result)));
    const qsizetype space = tag.indexOf(' ');
    const QByteArray command = space < 0 ? tag : tag.left(space);
    static const QList<QByteArray> kept = {"",      "SELECT",  "INSERT",     "UPDATE", "DELETE",
                                           "MERGE", "PREPARE", "DEALLOCATE", "SHOW",   "FETCH",
                                           "MOVE",  "COPY",    "DO"};
    return kept.contains(command);
}

int onEvent(PGEventId event, void *info, void *)
{
    switch (event) {
    case PGEVT_REGISTER: {
        PGconn *connection = static_cast<PGEventRegister *>(info)->conn;
        return PQsetInstanceData(connection, onEvent, new TState);
    }
    case PGEVT_CONNRESET: {
        auto *state = static_cast<TState *>(
            PQinstanceData(static_cast<PGEventConnReset *>(info)->conn, onEvent));
        if (state != nullptr) {
            state->pending = false;
            ++state->others;
        }
        return 1;
    }
    case PGEVT_CONNDESTROY:
        delete static_cast<TState *>(
            PQinstanceData(static_cast<PGEventConnDestroy *>(info)->conn, onEvent));
        return 1;
    case PGEVT_RESULTCREATE: {
        const auto *created = static_cast<PGEventResultCreate *>(info);
        auto *state = static_cast<TState *>(PQinstanceData(created->conn, onEvent));
        if (state != nullptr && !state->ours && !keepsSavepoints(created->result)) {
            state->pending = false;
            ++state->others;
        }
        return 1;
    }
    case PGEVT_RESULTCOPY:
    case PGEVT_RESULTDESTROY:
        break;
    }
    return 1;
}

// The connection's state, followed from the first statement of ours on it: nothing is pending
// before that.
TState *stateOf(PGconn *connection)
{
    auto *state = static_cast<TState *>(PQinstanceData(connection, onEvent));
    if (state == nullptr && PQregisterEventProc(connection, onEvent, "zel savepoints", nullptr))
        state = static_cast<TState *>(PQinstanceData(connection, onEvent));
    return state;
}

bool run(PGconn *connection, TState &state, const char *commands)
{
    state.ours = true;
    PGresult *result = PQexec(connection, commands);
    state.ours = false;
    const bool ran = PQresultStatus(result) == PGRES_COMMAND_OK;
    PQclear(result);
    return ran;
}

} // namespace

bool Atomically(pg_conn *connection, const std::function<bool()> &statement)
{
    if (connection == nullptr || PQtransactionStatus(connection) != PQTRANS_INTRANS)
        return statement();
    TState *state = stateOf(connection);
    if (state == nullptr)
        return statement();
    const bool releasing = state->pending;
    state->pending = false;
    if (!run(connection, *state,
             releasing ? "RELEASE SAVEPOINT zel_statement; SAVEPOINT zel_statement"
                       : "SAVEPOINT zel_statement"))
        return statement();
    const quint64 othersBefore = state->others;
    const bool ran = statement();
    if (ran && state->others == othersBefore &&
        PQtransactionStatus(connection) == PQTRANS_INTRANS) {
        state->pending = true;
        return true;
    }
    run(connection, *state,
        ran ? "RELEASE SAVEPOINT zel_statement"
            : "ROLLBACK TO SAVEPOINT zel_statement; RELEASE SAVEPOINT zel_statement");
    return ran;
}

} // namespace zel::PostgresSavepoints
