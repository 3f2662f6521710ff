/*
 * Starts several writer processes on one shared log and steps them in rotation over their pipes,
 * so only one is asked to write at a time. It then reads back every file in the temporary
 * directory and ticks off the expected lines. Those come from the same WriterLine function that
 * the children use, so both sides must be built from one definition.
 */
#include "writerchild/WriterLine.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <map>
#include <memory>
#include <ostream>
#include <vector>

namespace zel {
namespace {

struct WritersCase
{
    const char *name;
    int writers;
    // Must not be empty: writer w takes entry w % size, so {true, false} with four writers gives
    // 1, 0, 1, 0.
    std::vector<bool> keepOpen; // per writer, repeated
    int maxBytes;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// WritersCase.
void PrintTo(const WritersCase &c, std::ostream *os)
{
    *os << c.name;
}

// Several programs write to one log that does not exist yet, taking turns of ten texts each, so
// that each writes after the others have. Every line of every writer must be found exactly once,
// whole, in the log or in one of its saved copies.
class KQTextFileWritersTest : public testing::TestWithParam<WritersCase>
{};

TEST_P(KQTextFileWritersTest, EveryLineOfEveryWriterLandsWholeOnce)
{
    const WritersCase &c = GetParam();
    constexpr int lines = 300;
    QTemporaryDir directory;
    ASSERT_TRUE(directory.isValid());
    const QString log = directory.filePath("app.log");

    // Declared after the directory, so that when an assertion returns early the QProcess
    // destructors kill the children before the directory is removed.
    std::vector<std::unique_ptr<QProcess>> children;
    for (int w = 0; w < c.writers; ++w) {
        auto child = std::make_unique<QProcess>();
        child->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child->start(ZEL_WRITER_CHILD,
                     {log, c.keepOpen[size_t(w) % c.keepOpen.size()] ? "1" : "0",
                      QString::number(c.maxBytes), QString::number(w), QString::number(lines)});
        ASSERT_TRUE(child->waitForStarted()) << child->errorString().toStdString();
        children.push_back(std::move(child));
    }
    for (int turn = 0; turn < lines / 10; ++turn)
        for (size_t w = 0; w < children.size(); ++w) {
            QProcess &child = *children[w];
            child.write("next\n");
            // The answer may arrive in pieces. The wait has no time limit, but it fails if the
            // child exits.
            while (!child.canReadLine())
                ASSERT_TRUE(child.waitForReadyRead(-1)) << "writer " << w << " stopped";
            ASSERT_EQ(child.readLine().trimmed(), "done");
        }
    for (auto &child : children) {
        child->closeWriteChannel();
        ASSERT_TRUE(child->waitForFinished(-1));
        EXPECT_EQ(child->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(child->exitCode(), 0);
    }

    std::map<QString, int> seen;
    int files = 0;
    for (const QString &name : QDir(directory.path()).entryList(QDir::Files)) {
        ++files;
        QFile file(directory.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QList<QByteArray> found = file.readAll().split('\n');
        // The piece after the last '\n' is left out here and must be empty.
        for (qsizetype i = 0; i + 1 < found.size(); ++i)
            ++seen[QString::fromUtf8(found[i])];
        EXPECT_TRUE(found.last().isEmpty()) << name.toStdString() << " ends inside a line";
    }
    int missing = 0;
    for (int w = 0; w < c.writers; ++w)
        for (int n = 1; n <= lines; ++n) {
            // The log ends lines with "\r\n", so splitting at '\n' leaves the '\r' on each piece.
            const auto it = seen.find(test::WriterLine(w, n) + u'\r');
            if (it == seen.end()) {
                ++missing;
                continue;
            }
            EXPECT_EQ(it->second, 1) << "writer " << w << " line " << n << " is written twice";
            // What stays in the map after this matches no expected line.
            seen.erase(it);
        }
    EXPECT_EQ(missing, 0) << "lines lost, in " << files << " files";
    EXPECT_TRUE(seen.empty()) << seen.size() << " torn or fused lines, the first: "
                              << (seen.empty() ? "" : seen.begin()->first.toStdString());
    // Two writers produce over 100,000 bytes, well past the limit of 20000.
    if (c.maxBytes > 0) {
        EXPECT_GT(files, 1) << "the log was never saved aside";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Writers, KQTextFileWritersTest,
    testing::Values(WritersCase{"TwoKeepingOpen", 2, {true}, 0},
                    WritersCase{"TwoClosingAfterEachWrite", 2, {false}, 0},
                    WritersCase{"OneKeepingOpenOneClosing", 2, {true, false}, 0},
                    WritersCase{"TwoKeepingOpenWithALimit", 2, {true}, 20000},
                    WritersCase{"OneKeepingOpenOneClosingWithALimit", 2, {true, false}, 20000},
                    WritersCase{"FourMixedWithALimit", 4, {true, false}, 20000},
                    WritersCase{"FourKeepingOpen", 4, {true}, 0}),
    [](const testing::TestParamInfo<WritersCase> &info) { return info.param.name; });

} // namespace
} // namespace zel
