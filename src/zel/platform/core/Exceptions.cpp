/*
 * Keeps each exception's message both as a QString and as UTF-8 bytes, so that what() can hand out
 * a pointer without converting or allocating.
 */
#include <zel/platform/core/Exceptions.h>

namespace zel {

Exception::Exception(const QString &message)
    : message_(message)
    , utf8_(message.toUtf8())
{}

void Exception::SetMessage(const QString &message)
{
    message_ = message;
    utf8_ = message.toUtf8();
}

EInOutError::EInOutError(const QString &message, int errorCode)
    : Exception(message)
    , errorCode_(errorCode)
{}

void Abort()
{
    throw EAbort(QStringLiteral("Operation aborted"));
}

} // namespace zel
