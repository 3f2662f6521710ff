#pragma once

#include <QStringList>
#include <optional>

namespace zel {

// The Params of a transaction, in the InterBase words that the component takes whatever the
// engine: how it sees other transactions, whether it writes, and how it meets their locks. What
// no line says is the engine's default.
struct TTransactionParams
{
    enum class TIsolation { Default, Concurrency, Consistency, ReadCommitted };

    TIsolation isolation = TIsolation::Default;
    // read_committed: whether a row that another transaction is changing reads as its last
    // committed version (rec_version) or waits or fails (no_rec_version).
    std::optional<bool> recordVersion;
    std::optional<bool> readOnly;
    std::optional<bool> wait;
    // Seconds to wait for a lock; 0 for no bound.
    int lockTimeout = 0;

    // Raises EDatabaseError naming a line it does not know, or a lock_timeout out of range.
    static TTransactionParams Parse(const QStringList &lines);
};

} // namespace zel
