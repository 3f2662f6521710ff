/*
 * Runs the built dfmconv as a child process and gathers its exit code and both output streams.
 */
#include "Dfmconv.h"

#include <QProcess>
#include <gtest/gtest.h>

namespace zel::test {

ToolRun Dfmconv(const QStringList &arguments, const QByteArray &input)
{
    QProcess process;
    process.start(QStringLiteral(ZEL_BINARY_DIR "/cli/dfmconv/dfmconv"), arguments);
    EXPECT_TRUE(process.waitForStarted()) << process.errorString().toStdString();
    process.write(input);
    // Closing the channel ends the tool's standard input; without it, a tool reading to the end
    // would wait.
    process.closeWriteChannel();
    EXPECT_TRUE(process.waitForFinished(30000));
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    return {process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError()};
}

} // namespace zel::test
