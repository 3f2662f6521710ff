#include <zel/platform/db/DBExceptions.h>

namespace zel {

EFilterError::EFilterError(const QString &message, int position)
    : EDatabaseError(message)
    , position_(position)
{}

EReconcileError::EReconcileError(const QString &message, int errorCode)
    : EDatabaseError(message)
    , errorCode_(errorCode)
{}

} // namespace zel
