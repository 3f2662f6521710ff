#pragma once

#include <QString>

namespace zel {

// The operating system's message text for an error code (errno here).
QString SysErrorMessage(int errorCode);

// The error code of the last failed system call of this thread.
int GetLastError();

} // namespace zel
