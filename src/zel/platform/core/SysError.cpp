#include <zel/platform/core/SysError.h>

#include <cerrno>
#include <cstring>

namespace zel {

QString SysErrorMessage(int errorCode)
{
    char buffer[256];
    // The GNU variant may return a static string instead of filling the buffer.
    const char *text = strerror_r(errorCode, buffer, sizeof buffer);
    return QString::fromLocal8Bit(text);
}

int GetLastError()
{
    return errno;
}

} // namespace zel
