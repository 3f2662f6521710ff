/*
 * Keeps an undo callable for the destructor to run; Commit empties it, so the destructor then
 * returns early.
 */
#include <zel/platform/core/TRollbackGuard.h>

#include <utility>

namespace zel {

TRollbackGuard::TRollbackGuard(std::function<void()> rollback)
    : rollback_(std::move(rollback))
{}

TRollbackGuard::~TRollbackGuard()
{
    if (!rollback_)
        return;
    try {
        rollback_();
    } catch (...) {
    }
}

void TRollbackGuard::Commit()
{
    rollback_ = nullptr;
}

} // namespace zel
