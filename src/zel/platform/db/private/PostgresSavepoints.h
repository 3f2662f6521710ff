#pragma once

#include <functional>

struct pg_conn;

namespace zel {

// PostgreSQL fails a whole transaction at its first failed statement, where the other engines
// undo the statement alone; a savepoint around each statement does what they do. The savepoint
// of a statement that succeeded is released together with the next statement's own, in one
// round trip, or by the end of the transaction, rather than in a round trip of its own while the
// statement's locks are held. libpq shows us every result of the connection: a command of
// anyone else's that may end the transaction or touch its savepoints (COMMIT, ROLLBACK,
// SAVEPOINT, RELEASE, DDL, an error...) means the savepoint left pending may no longer be the
// innermost or may be gone, and it is then left to the end of the transaction instead.
namespace PostgresSavepoints {

// Runs statement, which prepares or runs one query of the connection, inside a savepoint when the
// connection is in a transaction; a failed statement is undone alone. Returns what statement
// returned.
bool Atomically(pg_conn *connection, const std::function<bool()> &statement);

} // namespace PostgresSavepoints
} // namespace zel
