/*
 * Reports a caught exception through the application object, or, while there is none, rethrows it
 * to sort it by type; an EAbort then ends silently.
 */
#include <zel/platform/ui/private/ExceptionGuard.h>

#include <zel/platform/ui/TApplication.h>

#include <zel/platform/core/Exceptions.h>

#include <cstdio>
#include <exception>

namespace zel {

void HandleGuardedException(TObject *sender) noexcept
{
    const std::exception_ptr error = std::current_exception();
    // HandleException runs inside this try as well: whatever it raises would otherwise leave a
    // noexcept function and end the program.
    try {
        if (Application != nullptr) {
            Application->HandleException(sender, error);
            return;
        }
        std::rethrow_exception(error);
    } catch (const EAbort &) {
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s\n", e.what());
    } catch (...) {
        std::fprintf(stderr, "Unknown exception\n");
    }
}

} // namespace zel
