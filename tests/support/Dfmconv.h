#pragma once

#include <QByteArray>
#include <QStringList>

namespace zel::test {

struct ToolRun
{
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// Runs the built dfmconv with arguments, feeding it input on standard input.
ToolRun Dfmconv(const QStringList &arguments, const QByteArray &input = {});

} // namespace zel::test
