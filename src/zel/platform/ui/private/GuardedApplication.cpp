/*
 * Wraps Qt's event delivery in a catch-all; an event whose handling raised is reported with its
 * receiver and counts as not handled.
 */
#include <zel/platform/ui/private/GuardedApplication.h>

#include <zel/platform/ui/private/ExceptionGuard.h>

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
