#pragma once

#include <QString>

namespace zel::test {

// Line n of writer w: the writer, the number, then a run of one letter whose length varies with
// n (from shorter than the log's buffer to several times it), so a torn line, two lines run
// together or a line written over show.
inline QString WriterLine(int writer, int n)
{
    return QStringLiteral("writer %1 line %2 ").arg(writer).arg(n, 8, 10, QChar(u'0')) +
           QString(20 + (n * 37) % 400, QChar(u'a' + (writer + n) % 26));
}

} // namespace zel::test
