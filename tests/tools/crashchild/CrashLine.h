#pragma once

#include <QString>

namespace zel::test {

// Line n of the crash-safety child: its number, then a run of one letter, so a line cut short or
// two lines run together show.
inline QString CrashLine(int n)
{
    return QStringLiteral("line %1 ").arg(n, 8, 10, QChar(u'0')) +
           QString(50, QChar(u'a' + n % 26));
}

// What the child writes of a line of several megabytes before it is killed in its middle.
inline QString CutCrashLine(int n)
{
    return QStringLiteral("line %1 ").arg(n, 8, 10, QChar(u'0')) +
           QString(2 << 20, QChar(u'a' + n % 26));
}

} // namespace zel::test
