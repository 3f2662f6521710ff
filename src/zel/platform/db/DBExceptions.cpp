/*
 * Composes the text of a lost connection, and lets filter and reconcile errors carry a number
 * beside the message they are given.
 */
#include <zel/platform/db/DBExceptions.h>

namespace zel {

// Both arguments are substituted in one pass, so a "%2" inside what stays as text.
EConnectionLost::EConnectionLost(const QString &what, const QString &reason)
    : EDatabaseError(QStringLiteral("%1: the connection to the database was lost (%2). Nothing "
                                    "that was not committed was written; the next transaction "
                                    "connects again")
                         .arg(what, reason))
{}

EFilterError::EFilterError(const QString &message, int position)
    : EDatabaseError(message)
    , position_(position)
{}

EReconcileError::EReconcileError(const QString &message, int errorCode)
    : EDatabaseError(message)
    , errorCode_(errorCode)
{}

} // namespace zel
