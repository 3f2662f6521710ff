#include <support/FileTest.h>
#include <zel/platform/core/Clock.h>
#include <zel/platform/core/Exceptions.h>
#include <zel/platform/core/TStringList.h>
#include <zel/tools/KQTextFile.h>

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>

namespace zel {
namespace {

class KQTextFileTest : public test::FileTest
{
protected:
    // The saved copies in a folder of the test directory, by name.
    QStringList SavedCopies(const QString &folder = QString()) const
    {
        // An empty folder name means the test directory itself. QDir::Files leaves directories
        // out, so a test that must notice a moved directory has to search for it separately.
        return QDir(folder.isEmpty() ? directory_.path() : PathOf(folder))
            .entryList({QStringLiteral("Save_*")}, QDir::Files, QDir::Name);
    }

    // The returned clock gives the same moment at each call. The fixed 42 seconds show that
    // seconds neither appear in a copy's name nor round the minute up: 14:05:42 still gives 14H05.
    static TClock At(int year, int month, int day, int hour, int minute)
    {
        return [=] { return QDateTime(QDate(year, month, day), QTime(hour, minute, 42)); };
    }
};

// Each case sets the path, then writes "a" and "b", each with a line end. An existing log holds
// "old"; OpenOnFirstLine makes a closed file refuse the write instead of being reopened.
TEST_F(KQTextFileTest, OpensAndClosesTheLogAsConfigured)
{
    const struct
    {
        bool keepOpen, openOnFirstLine, exists;
        // True only where KeepOpen is set and the file was missing. Setting the path creates a
        // missing file and may keep it open, while an existing file is left closed until a write
        // needs it.
        bool openAfterSet;
        // 103 is the result of writing to a closed file that may not be reopened. With KeepOpen
        // and OpenOnFirstLine both set, a missing file gives 0 because creating it left it open,
        // but an existing file gives 103.
        int writeCode;
        bool openAfterWrite;
        const char *content;
    } cases[] = {
        {true, false, false, true, 0, true, "a\r\nb\r\n"},
        {true, false, true, false, 0, true, "old\r\na\r\nb\r\n"},
        {false, false, false, false, 0, false, "a\r\nb\r\n"},
        {false, false, true, false, 0, false, "old\r\na\r\nb\r\n"},
        {true, true, false, true, 0, true, "a\r\nb\r\n"},
        {true, true, true, false, 103, false, "old\r\n"},
        {false, true, false, false, 103, false, ""},
        {false, true, true, false, 103, false, "old\r\n"},
    };
    int n = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "case " << n);
        const QString path = PathOf(QStringLiteral("log%1.txt").arg(n++));
        if (c.exists)
            WriteDisk(path, "old\r\n");
        KQTextFile log(nullptr);
        log.SetKeepOpen(c.keepOpen);
        log.SetOpenOnFirstLine(c.openOnFirstLine);
        log.SetpathFileName(path);
        EXPECT_EQ(log.pathFileName(), path);
        EXPECT_EQ(log.TextFile().FileName(), path);
        EXPECT_EQ(log.TextFile().IsOpen(), c.openAfterSet);
        EXPECT_EQ(OnDisk(path), c.exists ? "old\r\n" : "");

        // The second write starts from the state the first one left, so a log closed after each
        // write has to be reopened and appended to, not emptied.
        for (const char *text : {"a", "b"}) {
            EXPECT_EQ(CodeOf([&] { log.WriteText(QString::fromLatin1(text), true); }), c.writeCode);
            EXPECT_EQ(log.TextFile().IsOpen(), c.openAfterWrite);
        }
        // Read while the file may still be open: every write hands its text over at once.
        EXPECT_EQ(OnDisk(path), c.content);
        // The limit is still 0, and without a limit written texts are not counted.
        EXPECT_EQ(log.LinesSinceCheck(), 0);
    }
}

TEST_F(KQTextFileTest, WriteBeforeAnyPathFails)
{
    for (bool keepOpen : {false, true}) {
        for (bool openOnFirstLine : {false, true}) {
            KQTextFile log(nullptr);
            log.SetKeepOpen(keepOpen);
            log.SetOpenOnFirstLine(openOnFirstLine);
            EXPECT_FALSE(log.TextFile().IsAssigned());
            // 102 and not 103, whatever the options: having no file name is reported before the
            // file being closed matters.
            EXPECT_EQ(CodeOf([&] { log.WriteText(QStringLiteral("a"), true); }), 102);
            TStringList lines({QStringLiteral("a")});
            EXPECT_EQ(CodeOf([&] { log.WriteLines(&lines, true); }), 102);
            EXPECT_NO_THROW(log.SafeClose());
        }
    }
}

// A log deleted while closed, or while held open, is made again by the next write, which never
// returns with its text gone to the deleted file; with a size limit too, whose check closes the
// file in between.
TEST_F(KQTextFileTest, DeletedLogIsMadeAgainByTheNextWrite)
{
    int round = 0;
    for (bool keepOpen : {false, true}) {
        // A limit of 100000 gives an interval of 10, so several checks fall within the 40 writes
        // below. Each finds a small file and closes it, which makes the next write go through the
        // reopening path too.
        for (qint32 maxLines : {0, 100000}) {
            SCOPED_TRACE(testing::Message() << "keep open " << keepOpen << ", limit " << maxLines);
            const QString path = PathOf(QStringLiteral("log%1.txt").arg(++round));
            WriteDisk(path, "old\r\n");
            KQTextFile log(nullptr);
            log.SetKeepOpen(keepOpen);
            log.SetMaxLines(maxLines);
            log.SetpathFileName(path);
            log.WriteText(QStringLiteral("first"), true);
            ASSERT_EQ(log.TextFile().IsOpen(), keepOpen);
            // On POSIX systems a file can be removed while open, and writes to the old handle
            // still succeed without reaching any visible file. The log therefore has to notice
            // that its path is gone.
            ASSERT_TRUE(QFile::remove(path));

            // Starts empty because "old" and "first" went away with the deleted file.
            QByteArray expected;
            for (int i = 0; i < 40; ++i) {
                log.WriteText(QString::number(i), true);
                expected += QByteArray::number(i) + "\r\n";
                ASSERT_TRUE(QFile::exists(path)) << "after write " << i;
                EXPECT_EQ(OnDisk(path), expected);
            }
            EXPECT_TRUE(SavedCopies().isEmpty());
        }
    }
}

// A log that ends inside a line, cut short by a writer that died, gets one line break before the
// next text, whichever opening finds it: the first write, the write after a save-aside, the write
// after another program moved the log aside and the log was made again. The cut line stays as it
// is, and so does a text of the instance's own that asked for no line end. With KeepOpen a
// save-aside opens the new log at once, while it is still empty, so only without it can a cut line
// come between.
TEST_F(KQTextFileTest, ALineCutShortGetsALineBreakBeforeTheNextText)
{
    const QByteArray cut = "R007 00000005 cut-by-a-crash";
    using Before = std::function<void(KQTextFile &, const QString &)>;
    const auto leaveCutLine = [&](const QString &path) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::Append));
        file.write(cut);
    };
    const Before firstWrite = [&](KQTextFile &log, const QString &path) {
        leaveCutLine(path);
        log.SetpathFileName(path);
    };
    const Before afterASaveAside = [&](KQTextFile &log, const QString &path) {
        log.SetpathFileName(path);
        log.WriteText(QStringLiteral("R006"), true);
        log.SaveAside();
        leaveCutLine(path);
    };
    const Before cutLogSavedAside = [&](KQTextFile &log, const QString &path) {
        leaveCutLine(path);
        log.SetpathFileName(path);
        log.SaveAside();
    };
    const Before movedAndMadeAgain = [&](KQTextFile &log, const QString &path) {
        log.SetpathFileName(path);
        log.WriteText(QStringLiteral("R006"), true);
        ASSERT_TRUE(QFile::rename(path, path + ".moved"));
        leaveCutLine(path);
    };
    const Before ownTextUnended = [&](KQTextFile &log, const QString &path) {
        log.SetpathFileName(path);
        log.WriteText(QStringLiteral("own "), false);
    };
    const struct
    {
        const char *situation;
        const Before &before;
        bool keepOpen;
        QByteArray log;   // before the two texts written after the situation
        QByteArray aside; // the saved copy or the log moved aside; empty when there is none
    } cases[] = {
        {"first write", firstWrite, true, cut + "\r\n", ""},
        {"first write", firstWrite, false, cut + "\r\n", ""},
        {"after a save-aside", afterASaveAside, false, cut + "\r\n", "R006\r\n"},
        {"the cut log saved aside", cutLogSavedAside, true, "", cut},
        {"the cut log saved aside", cutLogSavedAside, false, "", cut},
        {"moved aside and made again", movedAndMadeAgain, true, cut + "\r\n", "R006\r\n"},
        {"moved aside and made again", movedAndMadeAgain, false, cut + "\r\n", "R006\r\n"},
        {"own text without a line end", ownTextUnended, true, "own ", ""},
        {"own text without a line end", ownTextUnended, false, "own ", ""},
    };
    int n = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.situation << ", keep open " << c.keepOpen);
        const QString folder = QStringLiteral("case%1").arg(n++);
        ASSERT_TRUE(QDir(directory_.path()).mkdir(folder));
        const QString path = PathOf(folder + "/app.log");
        KQTextFile log(nullptr);
        log.SetKeepOpen(c.keepOpen);
        c.before(log, path);
        log.WriteText(QStringLiteral("R008 00000006 next"), true);
        log.WriteText(QStringLiteral("R009 00000007 next"), true);
        EXPECT_EQ(OnDisk(path), c.log + "R008 00000006 next\r\nR009 00000007 next\r\n");

        QStringList aside = QDir(PathOf(folder)).entryList(QDir::Files);
        aside.removeOne(QStringLiteral("app.log"));
        ASSERT_EQ(aside.size(), c.aside.isEmpty() ? 0 : 1);
        if (!aside.isEmpty()) {
            EXPECT_EQ(OnDisk(PathOf(folder + "/" + aside[0])), c.aside);
        }
    }
}

// Something else than a regular file in the log's place is never saved aside; the writes fail
// while it is there and the log is made again once the place is free.
TEST_F(KQTextFileTest, ADirectoryInTheLogsPlaceIsLeftAlone)
{
    for (bool keepOpen : {false, true}) {
        SCOPED_TRACE(testing::Message() << "keep open " << keepOpen);
        const QString path = PathOf(QStringLiteral("log%1.txt").arg(keepOpen));
        KQTextFile log(nullptr);
        log.SetKeepOpen(keepOpen);
        // With a negative limit even an empty file counts as too large, so any check that runs
        // here wants to save the log aside. That puts the directory at the greatest risk of being
        // moved.
        log.SetMaxLines(-1);
        log.SetpathFileName(path);
        log.WriteText(QStringLiteral("first"), true);
        ASSERT_TRUE(QFile::remove(path) || !QFile::exists(path));
        // Clears earlier copies, so that whatever is found later was made while the directory
        // stood in the way.
        for (const QString &saved : SavedCopies())
            QFile::remove(PathOf(saved));
        ASSERT_TRUE(QDir(directory_.path()).mkdir(QFileInfo(path).fileName()));

        for (int i = 0; i < 40; ++i)
            EXPECT_NE(CodeOf([&] { log.WriteText(QStringLiteral("lost"), true); }), 0);
        EXPECT_THROW(log.SaveAside(), Exception);
        EXPECT_TRUE(QFileInfo(path).isDir()) << "the directory was moved";
        // Asks for directories, since a wrongly moved one would not show up in SavedCopies().
        EXPECT_TRUE(QDir(directory_.path()).entryList({"Save_*"}, QDir::Dirs).isEmpty());

        ASSERT_TRUE(QDir(path).removeRecursively());
        log.WriteText(QStringLiteral("again"), true);
        EXPECT_TRUE(OnDisk(path).startsWith("again\r\n"));
    }
}

TEST_F(KQTextFileTest, PathInAMissingDirectoryStaysBoundAndClosed)
{
    const QString path = PathOf(QStringLiteral("missing/log.txt"));
    for (bool keepOpen : {false, true}) {
        KQTextFile log(nullptr);
        log.SetKeepOpen(keepOpen);
        // The call raises 3, yet the path is kept, as the next lines show: the name is bound
        // before the file is opened. A later write tries to open it again and fails with the same
        // code.
        EXPECT_EQ(CodeOf([&] { log.SetpathFileName(path); }), 3);
        EXPECT_EQ(log.pathFileName(), path);
        EXPECT_EQ(log.TextFile().FileName(), path);
        EXPECT_FALSE(log.TextFile().IsOpen());
        EXPECT_EQ(CodeOf([&] { log.WriteText(QStringLiteral("a"), true); }), 3);

        ASSERT_TRUE(QDir(directory_.path()).mkdir(QStringLiteral("missing")));
        // Setting the same path again is enough to recover once the directory exists.
        log.SetpathFileName(path);
        log.WriteText(QStringLiteral("a"), true);
        EXPECT_EQ(OnDisk(path), "a\r\n");
        // Removed again so that the second round also starts without the directory.
        ASSERT_TRUE(QDir(PathOf(QStringLiteral("missing"))).removeRecursively());
    }
}

TEST_F(KQTextFileTest, AssigningAnotherPathSwitchesFiles)
{
    KQTextFile log(nullptr);
    // Any limit other than 0 turns counting on; this one is far above what the test writes.
    log.SetMaxLines(1000);
    log.SetpathFileName(PathOf("first.txt"));
    log.WriteText(QStringLiteral("one"), true);
    log.SetpathFileName(PathOf("second.txt"));
    EXPECT_TRUE(log.TextFile().IsOpen());
    log.WriteText(QStringLiteral("two"), true);
    // Setting the same path again keeps what the file holds.
    log.SetpathFileName(PathOf("first.txt"));
    // first.txt exists by now, so setting the path leaves it closed, and the next write opens it
    // and appends.
    EXPECT_FALSE(log.TextFile().IsOpen());
    log.WriteText(QStringLiteral("three"), true);
    EXPECT_EQ(OnDisk(PathOf("first.txt")), "one\r\nthree\r\n");
    EXPECT_EQ(OnDisk(PathOf("second.txt")), "two\r\n");
    // One line went to each file and then another to the first. The count belongs to the object
    // and is not restarted by a change of path.
    EXPECT_EQ(log.LinesSinceCheck(), 3);
}

// The crash-safety fix: nothing waits in the buffer once a write has returned.
TEST_F(KQTextFileTest, TextIsHandedOverBeforeTheWriteReturns)
{
    KQTextFile log(nullptr);
    log.SetpathFileName(PathOf("log.txt"));
    log.WriteText(QStringLiteral("ab"), false);
    EXPECT_EQ(OnDisk(PathOf("log.txt")), "ab");
    // One character becomes the two bytes C3 A9, so the log is written as UTF-8.
    log.WriteText(QString::fromUtf8("é"), false);
    EXPECT_EQ(OnDisk(PathOf("log.txt")), "ab\xC3\xA9");
    // A null string with a line end writes just the line end, which completes the line begun by
    // the two writes before.
    log.WriteText(QString(), true);
    EXPECT_EQ(OnDisk(PathOf("log.txt")), "ab\xC3\xA9\r\n");

    TStringList lines;
    QByteArray expected = OnDisk(PathOf("log.txt"));
    for (int i = 0; i < 1000; ++i) {
        lines.Add(QStringLiteral("line %1").arg(i));
        expected += QStringLiteral("line %1\r\n").arg(i).toUtf8();
    }
    log.WriteLines(&lines, true);
    EXPECT_EQ(OnDisk(PathOf("log.txt")), expected);
    // Without line ends the items follow each other directly, with no separator.
    log.WriteLines(&lines, false);
    EXPECT_EQ(OnDisk(PathOf("log.txt")), expected + lines.ToStringList().join("").toUtf8());
    EXPECT_TRUE(log.TextFile().IsOpen());
}

TEST_F(KQTextFileTest, EmptyTextCountsAndReopens)
{
    KQTextFile log(nullptr);
    log.SetKeepOpen(false);
    log.SetMaxLines(1000);
    log.SetpathFileName(PathOf("log.txt"));
    // Nothing reaches the disk, but the call still counts as one text and still closes the file,
    // because KeepOpen is off.
    log.WriteText(QString(), false);
    EXPECT_EQ(log.LinesSinceCheck(), 1);
    EXPECT_FALSE(log.TextFile().IsOpen());

    log.SetKeepOpen(true);
    // An empty text also reopens a closed log, and with KeepOpen on it stays open.
    log.WriteText(QString(), false);
    EXPECT_EQ(log.LinesSinceCheck(), 2);
    EXPECT_TRUE(log.TextFile().IsOpen());
    EXPECT_EQ(OnDisk(PathOf("log.txt")), "");

    log.SafeClose();
    log.SetOpenOnFirstLine(true);
    EXPECT_EQ(CodeOf([&] { log.WriteText(QString(), false); }), 103);
    // The refused write is not counted, so the number stays at 2.
    EXPECT_EQ(log.LinesSinceCheck(), 2);
}

TEST_F(KQTextFileTest, NullAndEmptyLists)
{
    TStringList empty;
    for (bool keepOpen : {false, true}) {
        SCOPED_TRACE(testing::Message() << "keep open " << keepOpen);
        KQTextFile log(nullptr);
        log.SetKeepOpen(keepOpen);
        // Counting has to be on here, otherwise LinesSinceCheck() would stay at 0 and could not
        // show whether a list was counted.
        log.SetMaxLines(1000);
        log.SetpathFileName(PathOf(QStringLiteral("log%1.txt").arg(keepOpen)));
        log.WriteText(QStringLiteral("a"), true);
        log.SafeClose();

        // A null list does nothing at all, not even close a closed file.
        EXPECT_NO_THROW(log.WriteLines(nullptr, true));
        EXPECT_FALSE(log.TextFile().IsOpen());
        EXPECT_EQ(log.LinesSinceCheck(), 1);

        // An empty list writes nothing, so nothing reopens the file; only the close step can fail.
        EXPECT_EQ(CodeOf([&] { log.WriteLines(&empty, true); }), keepOpen ? 0 : 103);
        // The file stays closed and the count stays at 1 in both cases, also when the close step
        // raised.
        EXPECT_FALSE(log.TextFile().IsOpen());
        EXPECT_EQ(log.LinesSinceCheck(), 1);
        EXPECT_EQ(OnDisk(log.pathFileName()), "a\r\n");
    }
}

TEST(KQTextFile, NewInstanceDefaults)
{
    KQTextFile log(nullptr);
    EXPECT_TRUE(log.KeepOpen());
    EXPECT_FALSE(log.OpenOnFirstLine());
    EXPECT_EQ(log.MaxLines(), 0);
    // The interval is 0 only until SetMaxLines is first called. After that even a limit of 0 gives
    // 30.
    EXPECT_EQ(log.CheckInterval(), 0);
    EXPECT_EQ(log.LinesSinceCheck(), 0);
    EXPECT_TRUE(log.pathFileName().isEmpty());
    EXPECT_FALSE(log.TextFile().IsAssigned());
    EXPECT_FALSE(log.TextFile().IsOpen());
}

TEST(KQTextFile, MaxLinesSetsTheCheckInterval)
{
    // Below 100000, negative limits included, the interval is 30. From there on it is the limit
    // divided by 10000, rounded down: 109999 gives 10, 110000 gives 11 and 2147483647 gives
    // 214748. It therefore drops from 30 to 10 when the limit goes from 99999 to 100000.
    const struct
    {
        qint32 limit, interval;
    } cases[] = {
        {0, 30},
        {1, 30},
        {-1, 30},
        {-2147483647 - 1, 30},
        {99999, 30},
        {100000, 10},
        {100001, 10},
        {109999, 10},
        {110000, 11},
        {1000000, 100},
        {2147483647, 214748},
    };
    for (const auto &c : cases) {
        KQTextFile log(nullptr);
        log.SetMaxLines(c.limit);
        EXPECT_EQ(log.MaxLines(), c.limit);
        EXPECT_EQ(log.CheckInterval(), c.interval) << c.limit;
    }
}

// The log starts one byte past the limit, and each text adds one byte; the check that finds it
// too large runs on the text that takes the count past the interval, not before.
TEST_F(KQTextFileTest, SizeCheckRunsOnTheTextAfterTheInterval)
{
    const struct
    {
        qint32 limit;
        int textsToCheck;
    } cases[] = {{10, 31}, {-1, 31}, {99999, 31}, {100000, 11}, {1000000, 101}};
    int n = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "limit " << c.limit);
        const QString folder = QStringLiteral("case%1").arg(n++);
        ASSERT_TRUE(QDir(directory_.path()).mkdir(folder));
        const QString path = PathOf(folder + "/log.txt");
        const QByteArray start = QByteArray(qMax(c.limit, 0), 'o') + '\n';
        WriteDisk(path, start);

        KQTextFile log(nullptr);
        log.SetpathFileName(path);
        log.SetMaxLines(c.limit);
        for (int i = 1; i < c.textsToCheck; ++i)
            log.WriteText(QStringLiteral("x"), false);
        EXPECT_EQ(log.LinesSinceCheck(), c.textsToCheck - 1);
        EXPECT_TRUE(SavedCopies(folder).isEmpty());

        log.WriteText(QStringLiteral("x"), false);
        EXPECT_EQ(log.LinesSinceCheck(), 0);
        const QStringList copies = SavedCopies(folder);
        ASSERT_EQ(copies.size(), 1);
        EXPECT_EQ(OnDisk(PathOf(folder + "/" + copies[0])),
                  start + QByteArray(c.textsToCheck, 'x'));
        EXPECT_EQ(OnDisk(path), "");
        EXPECT_TRUE(log.TextFile().IsOpen());
    }
}

TEST_F(KQTextFileTest, ListCountsAsItsLinesAndIsCheckedOnceWhole)
{
    KQTextFile log(nullptr);
    log.SetpathFileName(PathOf("log.txt"));
    // The limit of 1 gives the usual interval of 30, which the list of 100 lines passes in a
    // single call. All 100 land in one copy; a check after each line would have split the list at
    // the 31st.
    log.SetMaxLines(1);
    TStringList lines;
    QByteArray expected;
    for (int i = 0; i < 100; ++i) {
        lines.Add(QString::number(i));
        expected += QByteArray::number(i) + "\r\n";
    }
    log.WriteLines(&lines, true);
    EXPECT_EQ(log.LinesSinceCheck(), 0);
    const QStringList copies = SavedCopies();
    ASSERT_EQ(copies.size(), 1);
    EXPECT_EQ(OnDisk(PathOf(copies[0])), expected);
    EXPECT_EQ(OnDisk(PathOf("log.txt")), "");

    // Thirty lines reach the interval without passing it; one more text does.
    lines.Clear();
    for (int i = 0; i < 30; ++i)
        lines.Add(QStringLiteral("y"));
    log.WriteLines(&lines, false);
    // The earlier check put the count back to 0, so these lines bring it to exactly 30.
    EXPECT_EQ(log.LinesSinceCheck(), 30);
    log.WriteText(QStringLiteral("z"), false);
    EXPECT_EQ(log.LinesSinceCheck(), 0);
    EXPECT_EQ(SavedCopies().size(), 2);
}

// CheckSize on a log that was written open and holds size bytes.
TEST_F(KQTextFileTest, SizeCheckSavesOnlyAFileLargerThanTheLimit)
{
    // Only a size above the limit counts: 100 bytes under a limit of 100 stay, 101 are saved
    // aside. Under a negative limit even an empty file is saved.
    const struct
    {
        qint32 limit;
        int size;
        bool savedAside;
    } cases[] = {
        {100, 100, false}, {100, 101, true},           {100, 0, false},           {-1, 0, true},
        {-1, 5, true},     {-2147483647 - 1, 0, true}, {2147483647, 1000, false},
    };
    int n = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "limit " << c.limit << " size " << c.size);
        const QString folder = QStringLiteral("case%1").arg(n++);
        ASSERT_TRUE(QDir(directory_.path()).mkdir(folder));
        const QString path = PathOf(folder + "/log.txt");
        const QByteArray content(c.size, 'x');

        KQTextFile log(nullptr);
        log.SetpathFileName(path);
        log.WriteText(QString::fromLatin1(content), false);
        // Nothing was counted while the limit was 0, and setting it counts nothing either.
        log.SetMaxLines(c.limit);
        EXPECT_EQ(log.LinesSinceCheck(), 0);
        ASSERT_TRUE(log.TextFile().IsOpen());

        // Called directly, the check does not wait for the interval.
        log.CheckSize();
        const QStringList copies = SavedCopies(folder);
        if (c.savedAside) {
            ASSERT_EQ(copies.size(), 1);
            EXPECT_EQ(OnDisk(PathOf(folder + "/" + copies[0])), content);
            EXPECT_EQ(OnDisk(path), "");
            // Saving aside starts a new log and KeepOpen holds it open. In the other branch the
            // check has closed the file and nothing reopens it before the next write.
            EXPECT_TRUE(log.TextFile().IsOpen());
        } else {
            EXPECT_TRUE(copies.isEmpty());
            EXPECT_EQ(OnDisk(path), content);
            EXPECT_FALSE(log.TextFile().IsOpen());
        }
    }
}

TEST_F(KQTextFileTest, CheckWithoutALimitOnlyRestartsTheCount)
{
    KQTextFile log(nullptr);
    log.SetpathFileName(PathOf("log.txt"));
    log.SetMaxLines(1000);
    log.WriteText(QStringLiteral("a"), true);
    log.SetMaxLines(0);
    // Changing the limit does not touch the count; the line counted under the old limit is still
    // there.
    EXPECT_EQ(log.LinesSinceCheck(), 1);
    log.CheckSize();
    EXPECT_EQ(log.LinesSinceCheck(), 0);
    // With a limit of 0 the check returns without measuring the file, so it has no reason to close
    // it.
    EXPECT_TRUE(log.TextFile().IsOpen());
    log.WriteText(QStringLiteral("b"), true);
    EXPECT_EQ(log.LinesSinceCheck(), 0);
    EXPECT_EQ(OnDisk(PathOf("log.txt")), "a\r\nb\r\n");
}

// After a check that saved nothing the log is closed, also with KeepOpen: the next write reopens
// it, unless OpenOnFirstLine asks it to fail instead.
TEST_F(KQTextFileTest, CheckThatSavesNothingLeavesTheLogClosed)
{
    for (bool openOnFirstLine : {false, true}) {
        const QString path = PathOf(QStringLiteral("log%1.txt").arg(openOnFirstLine));
        KQTextFile log(nullptr);
        // Set before the path, yet the first write works: the missing file is created and kept
        // open, and the option matters only for a closed file.
        log.SetOpenOnFirstLine(openOnFirstLine);
        log.SetpathFileName(path);
        log.SetMaxLines(1000);
        log.WriteText(QStringLiteral("a"), true);
        log.CheckSize();
        EXPECT_FALSE(log.TextFile().IsOpen());
        EXPECT_EQ(CodeOf([&] { log.WriteText(QStringLiteral("b"), true); }),
                  openOnFirstLine ? 103 : 0);
        EXPECT_EQ(log.TextFile().IsOpen(), !openOnFirstLine);
        EXPECT_EQ(OnDisk(path), openOnFirstLine ? "a\r\n" : "a\r\nb\r\n");
    }
}

// A log whose copy name is too long for the file system cannot be saved aside.
// The first failed save-aside inside a write is reported, after the text was written; later ones
// are swallowed.
TEST_F(KQTextFileTest, FailedSaveAsideInsideAWriteIsReportedOnce)
{
    // The prefix "Save_" with date, time and separators takes 18 characters, so the copy would
    // need a name of 258. Common file systems allow 255, which the log's own 240 stay within.
    const QString path = PathOf(QString(240, u'n'));
    KQTextFile log(nullptr);
    log.SetpathFileName(path);
    log.SetMaxLines(1);
    QByteArray expected;
    // These 30 texts bring the count to the interval without passing it; the 31st, below, sets off
    // the check.
    for (int i = 0; i < 30; ++i) {
        log.WriteText(QString::number(i), true);
        expected += QByteArray::number(i) + "\r\n";
    }
    try {
        log.WriteText(QStringLiteral("30"), true);
        ADD_FAILURE() << "the failed save-aside was not reported";
    } catch (const Exception &e) {
        EXPECT_TRUE(e.Message().contains(path)) << e.what();
        EXPECT_TRUE(e.Message().contains("written")) << e.what();
    }
    expected += "30\r\n";
    // The failed attempt restarts the count too. Otherwise each following write would try to save
    // aside again.
    EXPECT_EQ(log.LinesSinceCheck(), 0);
    EXPECT_EQ(OnDisk(path), expected);
    EXPECT_FALSE(log.TextFile().IsOpen());
    EXPECT_TRUE(SavedCopies().isEmpty());
    // Texts 31 to 61 are 31 in number, just enough to pass the interval once more. None of them
    // may raise, because the failure was already reported.
    for (int i = 31; i < 62; ++i) {
        log.WriteText(QString::number(i), true);
        expected += QByteArray::number(i) + "\r\n";
    }
    EXPECT_EQ(log.LinesSinceCheck(), 0) << "checked again, failure swallowed";
    EXPECT_EQ(OnDisk(path), expected);

    // The second failed check left the file closed, and this write reopens it.
    log.WriteText(QStringLiteral("next"), true);
    EXPECT_TRUE(log.TextFile().IsOpen());
    EXPECT_EQ(OnDisk(path), expected + "next\r\n");
    EXPECT_EQ(log.LinesSinceCheck(), 1);

    // Called directly, the failure reaches the caller, with the names to act on.
    try {
        log.SaveAside();
        ADD_FAILURE() << "no exception";
    } catch (const EInOutError &) {
        ADD_FAILURE() << "the copy failed, not the text file";
    } catch (const Exception &e) {
        EXPECT_TRUE(e.Message().contains(path)) << e.what();
    }
    EXPECT_EQ(OnDisk(path), expected + "next\r\n");
    // SaveAside closes the log before trying to rename it, and a failure leaves it closed with its
    // content in place.
    EXPECT_FALSE(log.TextFile().IsOpen());
    EXPECT_TRUE(SavedCopies().isEmpty());
}

TEST_F(KQTextFileTest, SaveAsideNamesTheCopyByTheMinute)
{
    // The rows build on each other in one directory. The name holds day, month, two-digit year,
    // hour and minute; a second copy in the same minute gets -2, the third -3. The last row
    // returns to 14:05 after other minutes and gets -4, so the number comes from the names already
    // taken and not from a running counter.
    const struct
    {
        TClock clock;
        const char *copy;
    } cases[] = {
        {At(2008, 7, 31, 14, 5), "Save_310708_14H05_app.log"},
        {At(2008, 7, 31, 14, 5), "Save_310708_14H05-2_app.log"},
        {At(2008, 7, 31, 14, 5), "Save_310708_14H05-3_app.log"},
        {At(2008, 7, 31, 14, 6), "Save_310708_14H06_app.log"},
        {At(2009, 1, 5, 9, 7), "Save_050109_09H07_app.log"},
        {At(1999, 12, 31, 23, 59), "Save_311299_23H59_app.log"},
        {At(2000, 1, 1, 0, 0), "Save_010100_00H00_app.log"},
        {At(2008, 7, 31, 14, 5), "Save_310708_14H05-4_app.log"},
    };
    KQTextFile log(nullptr);
    log.SetpathFileName(PathOf("app.log"));
    int n = 0;
    for (const auto &c : cases) {
        // Each log holds its own case number, so a copy's content tells which save made it and an
        // overwritten copy would be noticed.
        const QByteArray line = QByteArray::number(n++) + "\r\n";
        log.WriteText(QString::fromLatin1(line.chopped(2)), true);
        TClockOverride clock(c.clock);
        log.SaveAside();
        EXPECT_EQ(OnDisk(PathOf(c.copy)), line) << c.copy;
        EXPECT_EQ(OnDisk(PathOf("app.log")), "");
    }
    EXPECT_EQ(SavedCopies().size(), n);

    // The first free name, also when an earlier one went away.
    ASSERT_TRUE(QFile::remove(PathOf("Save_310708_14H05-2_app.log")));
    TClockOverride clock(At(2008, 7, 31, 14, 5));
    log.WriteText(QStringLiteral("again"), true);
    log.SaveAside();
    EXPECT_EQ(OnDisk(PathOf("Save_310708_14H05-2_app.log")), "again\r\n");
    // The third case wrote "2" here. It must be unchanged, since filling the gap at -2 may not
    // shift or replace the later copies.
    EXPECT_EQ(OnDisk(PathOf("Save_310708_14H05-3_app.log")), "2\r\n");
}

TEST_F(KQTextFileTest, SaveAsideLeavesAnEmptyLogOpenOnlyWithKeepOpen)
{
    for (bool keepOpen : {false, true}) {
        const QString folder = QStringLiteral("keep%1").arg(keepOpen);
        ASSERT_TRUE(QDir(directory_.path()).mkdir(folder));
        KQTextFile log(nullptr);
        log.SetKeepOpen(keepOpen);
        log.SetpathFileName(PathOf(folder + "/log.txt"));
        log.WriteText(QStringLiteral("a"), true);
        log.SaveAside();
        // A new empty log exists in both cases; KeepOpen decides only whether it is held open. The
        // write below goes into it either way.
        EXPECT_EQ(log.TextFile().IsOpen(), keepOpen);
        EXPECT_EQ(OnDisk(PathOf(folder + "/log.txt")), "");
        EXPECT_EQ(SavedCopies(folder).size(), 1);
        log.WriteText(QStringLiteral("b"), true);
        EXPECT_EQ(OnDisk(PathOf(folder + "/log.txt")), "b\r\n");
    }
}

// Puts the current directory back when the test ends.
class CurrentDirectory
{
public:
    // The old directory is read in the initializer, before the body changes it; the other way
    // round the destructor would restore the new one. The body uses EXPECT_TRUE because the fatal
    // ASSERT macros cannot be used in a constructor.
    explicit CurrentDirectory(const QString &path)
        : saved_(QDir::currentPath())
    {
        EXPECT_TRUE(QDir::setCurrent(path));
    }
    // Also runs when a failed ASSERT leaves the test early, so later tests do not inherit the
    // changed directory.
    ~CurrentDirectory() { QDir::setCurrent(saved_); }

private:
    QString saved_;
};

TEST_F(KQTextFileTest, SavedCopyLiesBesideTheLog)
{
    // Relative log paths below resolve inside the test directory, where OnDisk(PathOf(...)) can
    // find them.
    const CurrentDirectory current(directory_.path());
    ASSERT_TRUE(QDir(directory_.path()).mkpath(QStringLiteral("logs/deep")));
    const struct
    {
        // Both paths name files in the same folder, whether the log was given as a bare name, a
        // relative path or an absolute one. The three logs called app.log are saved in the same
        // minute without a -2, because each has a folder of its own.
        QString log, copy;
    } cases[] = {
        {"app.log", "Save_310708_14H05_app.log"},
        {"logs/app.log", "logs/Save_310708_14H05_app.log"},
        {"./logs/deep/app.log", "logs/deep/Save_310708_14H05_app.log"},
        {PathOf("logs/other.log"), "logs/Save_310708_14H05_other.log"},
    };
    const TClockOverride clock(At(2008, 7, 31, 14, 5));
    for (const auto &c : cases) {
        KQTextFile log(nullptr);
        log.SetpathFileName(c.log);
        // The path serves as the text, so each copy is known by its content.
        log.WriteText(c.log, true);
        log.SaveAside();
        EXPECT_EQ(OnDisk(PathOf(c.copy)), (c.log + "\r\n").toUtf8()) << c.log.toStdString();
    }
}

} // namespace
} // namespace zel
