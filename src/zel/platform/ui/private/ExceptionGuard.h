#pragma once

#include <zel/platform/core/TPersistent.h>

#include <utility>

namespace zel {

// Hands the exception being handled to the application object (Application->HandleException);
// without one, writes it to standard error. Call it only inside a catch block.
void HandleGuardedException(TObject *sender) noexcept;

// Every place where Qt calls our code (signal handlers, event filters, event handlers) runs it
// through Guarded, so that no exception ever passes through Qt: it goes to the application object
// and Qt's processing goes on.
template <class F> void Guarded(TObject *sender, F &&action) noexcept
{
    try {
        std::forward<F>(action)();
    } catch (...) {
        HandleGuardedException(sender);
    }
}

// The same for a call whose result Qt needs; fallback is the result when it raised.
template <class R, class F> R Guarded(TObject *sender, R fallback, F &&action) noexcept
{
    try {
        return std::forward<F>(action)();
    } catch (...) {
        HandleGuardedException(sender);
        return fallback;
    }
}

} // namespace zel
