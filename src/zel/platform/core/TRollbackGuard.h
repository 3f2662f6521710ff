#pragma once

#include <functional>

namespace zel {

// Undoes a unit of work when it goes out of scope unless Commit was called first. A failure of the
// undo is dropped: it runs while the error that stopped the work unwinds, and that error is the one
// the user has to see.
class TRollbackGuard
{
public:
    explicit TRollbackGuard(std::function<void()> rollback);
    ~TRollbackGuard();
    TRollbackGuard(const TRollbackGuard &) = delete;
    TRollbackGuard &operator=(const TRollbackGuard &) = delete;

    // The work is done: nothing is undone.
    void Commit();

private:
    std::function<void()> rollback_;
};

} // namespace zel
