#include "crashchild/CrashLine.h"

#include <zel/platform/core/TStringList.h>
#include <zel/tools/KQTextFile.h>

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <map>
#include <poll.h>
#include <random>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace zel {
namespace {

using SteadyClock = std::chrono::steady_clock;

// The most line numbers a write can be busy with when the child dies: a list of three.
constexpr int PendingLines = 3;

// The last line number in reports, a run of "n\n" lines counting up from 1; -1 when it went wrong.
int LastReported(const std::string &reports)
{
    int last = 0;
    for (size_t start = 0; start < reports.size();) {
        const size_t end = reports.find('\n', start);
        if (end == std::string::npos) {
            ADD_FAILURE() << "a report cut short";
            return -1;
        }
        const int n = std::stoi(reports.substr(start, end - start));
        if (n != last + 1) {
            ADD_FAILURE() << "report " << n << " after " << last;
            return -1;
        }
        last = n;
        start = end + 1;
    }
    return last;
}

// Runs the crash child on log, kills it with SIGKILL as soon as it reports line killAfter written,
// and returns the last line number it reported, or -1 when it went wrong. The child goes on
// writing while the report travels, so the kill falls at a moment of its own choosing; counting
// lines rather than time makes how far it got the same on a slow machine. With cut, the child
// writes line killAfter only in part and waits there, so that the kill falls inside that line.
int RunChildAndKill(const QString &log, bool keepOpen, int maxBytes, int killAfter,
                    bool cut = false)
{
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) {
        ADD_FAILURE() << "no pipe";
        return -1;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    QByteArray program = ZEL_CRASH_CHILD;
    QByteArray path = QFile::encodeName(log);
    QByteArray keep = keepOpen ? "1" : "0";
    QByteArray limit = QByteArray::number(maxBytes);
    QByteArray cutAt = QByteArray::number(killAfter);
    char *argv[] = {
        program.data(), path.data(), keep.data(), limit.data(), cut ? cutAt.data() : nullptr,
        nullptr};
    pid_t pid = 0;
    const int spawned = ::posix_spawn(&pid, program.constData(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    if (spawned != 0) {
        ::close(fds[0]);
        ADD_FAILURE() << "cannot start " << program.constData();
        return -1;
    }

    std::string reports;
    bool open = true;
    // Reports end with the line of the last number written; find it without parsing them all.
    auto reported = [&] {
        const size_t end = reports.size() - 1;
        const size_t start = reports.rfind('\n', end - 1);
        return std::stoi(reports.substr(start == std::string::npos ? 0 : start + 1));
    };
    const auto deadline = SteadyClock::now() + std::chrono::seconds(120);
    while (open && SteadyClock::now() < deadline &&
           (reports.empty() || reports.back() != '\n' || reported() < killAfter)) {
        const auto left = std::chrono::duration_cast<std::chrono::nanoseconds>(
            std::max(deadline - SteadyClock::now(), SteadyClock::duration::zero()));
        const timespec timeout{time_t(left.count() / 1000000000), long(left.count() % 1000000000)};
        pollfd wanted{fds[0], POLLIN, 0};
        if (::ppoll(&wanted, 1, &timeout, nullptr) <= 0)
            continue;
        char buffer[65536];
        const ssize_t got = ::read(fds[0], buffer, sizeof buffer);
        if (got > 0)
            reports.append(buffer, size_t(got));
        else if (got == 0)
            open = false;
    }
    ::kill(pid, SIGKILL);
    for (char buffer[65536];;) {
        const ssize_t got = ::read(fds[0], buffer, sizeof buffer);
        if (got <= 0)
            break;
        reports.append(buffer, size_t(got));
    }
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (!WIFSIGNALED(status) || WTERMSIG(status) != SIGKILL) {
        ADD_FAILURE() << "the child ended by itself, status " << status;
        return -1;
    }
    const int last = LastReported(reports);
    if (last >= 0 && last < killAfter)
        ADD_FAILURE() << "the child reported " << last << " lines in two minutes";
    return last;
}

// The number of a whole crash line, or 0 for anything else.
int NumberOf(const QByteArray &line)
{
    if (!line.startsWith("line ") || line.size() < 13)
        return 0;
    bool ok = false;
    const int n = line.mid(5, 8).toInt(&ok);
    return ok && n > 0 && line == test::CrashLine(n).toUtf8() ? n : 0;
}

// Reads the log and its saved copies in directory; returns how many copies there are.
int CheckSurvivors(const QString &directory, const QString &logName, int last)
{
    std::map<int, int> seen;
    int copies = 0;
    const QStringList files =
        QDir(directory).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QString &name : files) {
        SCOPED_TRACE(name.toStdString());
        const bool isLog = name == logName;
        if (!isLog) {
            EXPECT_TRUE(name.startsWith("Save_") && name.endsWith("_" + logName));
            ++copies;
        }
        QFile file(directory + "/" + name);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray content = file.readAll();
        qsizetype start = 0;
        int previous = 0;
        for (qsizetype end; (end = content.indexOf("\r\n", start)) >= 0; start = end + 2) {
            const QByteArray line = content.mid(start, end - start);
            const int n = NumberOf(line);
            if (n == 0) {
                ADD_FAILURE() << "torn line \"" << line.constData() << "\" at " << start;
                continue;
            }
            EXPECT_GT(n, previous) << "out of order";
            previous = n;
            ++seen[n];
        }
        // Only the write under way when the child died may be cut short: at the end of the log.
        const QByteArray tail = content.mid(start);
        if (tail.isEmpty())
            continue;
        EXPECT_TRUE(isLog) << "a saved copy ends in \"" << tail.constData() << "\"";
        bool pending = false;
        for (int n = last + 1; n <= last + PendingLines; ++n)
            pending = pending || test::CrashLine(n).toUtf8().startsWith(tail);
        EXPECT_TRUE(pending) << "torn end \"" << tail.constData() << "\" after " << last;
    }

    // The first line found other than once is enough to tell.
    for (int n = 1; n <= last; ++n) {
        const int count = seen.count(n) ? seen[n] : 0;
        if (count != 1) {
            ADD_FAILURE() << "line " << n << " of " << last << " found " << count << " times";
            break;
        }
    }
    for (const auto &[n, count] : seen) {
        if (n > last) {
            EXPECT_LE(n, last + PendingLines) << "line " << n << " after " << last;
            EXPECT_EQ(count, 1) << "line " << n;
        }
    }
    return copies;
}

// Every line whose write returned before the kill is in the log or a saved copy exactly once;
// nothing else is there but the lines of the write under way, of which only the last may be cut.
TEST(KQTextFileCrash, NoReturnedLineIsLostOrRepeated)
{
    const struct
    {
        bool keepOpen;
        int maxBytes;
    } cases[] = {{true, 0}, {false, 0}, {true, 6000}, {false, 6000}};
    constexpr int Rounds = 12;
    const unsigned seed = std::random_device()();
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    std::mt19937 random(seed);
    // About 90 lines fill the limit; every other round goes past two save-asides whatever the
    // draws, so the copies expected below are always there.
    std::uniform_int_distribution<int> anyLine(1, 600);
    std::uniform_int_distribution<int> pastSaveAsides(200, 600);
    QTemporaryDir directory;
    int folder = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "keep open " << c.keepOpen << ", limit " << c.maxBytes);
        int copies = 0;
        for (int round = 0; round < Rounds; ++round) {
            const QString dir = directory.filePath(QString::number(folder++));
            ASSERT_TRUE(QDir().mkpath(dir));
            const int killAfter = round % 2 ? anyLine(random) : pastSaveAsides(random);
            SCOPED_TRACE(testing::Message() << "killed after line " << killAfter);
            const int last = RunChildAndKill(dir + "/app.log", c.keepOpen, c.maxBytes, killAfter);
            ASSERT_GT(last, 0);
            copies += CheckSurvivors(dir, QStringLiteral("app.log"), last);
        }
        // The limit is small enough that the rounds save the log aside, crashes among them.
        if (c.maxBytes > 0)
            EXPECT_GT(copies, 0);
        else
            EXPECT_EQ(copies, 0);
    }
}

QByteArray WholeLines(int first, int last)
{
    QByteArray lines;
    for (int n = first; n <= last; ++n)
        lines += test::CrashLine(n).toUtf8() + "\r\n";
    return lines;
}

// Compares without printing megabytes: where the log first differs, and a little of it from there.
void ExpectLog(const QString &log, const QByteArray &expected)
{
    QFile file(log);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray content = file.readAll();
    qsizetype same = 0;
    while (same < content.size() && same < expected.size() && content[same] == expected[same])
        ++same;
    EXPECT_TRUE(same == content.size() && same == expected.size())
        << content.size() << " bytes where " << expected.size() << " are expected, the same up to "
        << same << ", then \"" << content.mid(same, 60).constData() << "\" where \""
        << expected.mid(same, 60).constData() << "\" is expected";
}

// A program killed in the middle of a long line, then started again on its log: the cut line stays
// as it is, and every line of the new writer is whole, the first one included.
TEST(KQTextFileCrash, ALineCutByACrashLeavesTheNextWritersLinesWhole)
{
    constexpr int CutAt = 30;
    QTemporaryDir directory;
    for (bool keepOpen : {true, false}) {
        SCOPED_TRACE(testing::Message() << "keep open " << keepOpen);
        const QString log = directory.filePath(QStringLiteral("app%1.log").arg(keepOpen));
        ASSERT_EQ(RunChildAndKill(log, keepOpen, 0, CutAt, true), CutAt);
        QByteArray expected = WholeLines(1, CutAt - 1) + test::CutCrashLine(CutAt).toUtf8();
        ExpectLog(log, expected);

        KQTextFile next(nullptr);
        next.SetKeepOpen(keepOpen);
        next.SetpathFileName(log);
        next.WriteText(test::CrashLine(CutAt + 1), true);
        TStringList lines;
        for (int n = CutAt + 2; n <= CutAt + 4; ++n)
            lines.Add(test::CrashLine(n));
        next.WriteLines(&lines, true);
        next.WriteText(test::CrashLine(CutAt + 5), true);
        ExpectLog(log, expected + "\r\n" + WholeLines(CutAt + 1, CutAt + 5));
    }
}

} // namespace
} // namespace zel
