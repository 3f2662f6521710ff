/*
 * Catches what is thrown while Qt delivers an event, hands it to HandleGuardedException with the
 * receiver and returns false, so the exception does not unwind through the event loop.
 */
#include "GuardedApplication.h"

#include "ExceptionGuard.h"

namespace zel {

bool GuardedApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        HandleGuardedException(receiver);
        return false;
    }
}

} // namespace zel
