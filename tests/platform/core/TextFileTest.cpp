/*
 * Checks TTextFile and its free functions against real files in a temporary directory. AssignFile
 * binds a name, Rewrite or Append opens the file, Write and Writeln fill a buffer of 128 bytes,
 * and Flush, CloseFile or the destructor empties it to disk. The tests compare what is on disk at
 * each stage with what should still be buffered. The rest provoke failures and compare the I/O
 * error number: 2, 3 and 5 for opening, 101 for writing, 102 for a file without a name and 103 for
 * one that is not open.
 */
#include <support/FileTest.h>
#include <support/PermissionsBindRoot.h>
#include <zel/platform/core/Exceptions.h>
#include <zel/platform/core/TextFile.h>

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <vector>

namespace zel {
namespace {

// Adds nothing of its own; the temporary directory, directory_, comes from test::FileTest. The
// class gives these tests their suite name.
class TextFileTest : public test::FileTest
{
protected:
};

TEST_F(TextFileTest, AssignBindsWithoutTouchingTheDisk)
{
    TTextFile file;
    EXPECT_FALSE(file.IsAssigned());
    EXPECT_FALSE(file.IsOpen());
    AssignFile(file, PathOf("log.txt"));
    EXPECT_TRUE(file.IsAssigned());
    // Binding and opening are separate states: a file can be assigned and still closed.
    EXPECT_FALSE(file.IsOpen());
    EXPECT_EQ(file.FileName(), PathOf("log.txt"));
    EXPECT_FALSE(QFile::exists(PathOf("log.txt")));
}

TEST_F(TextFileTest, WritesUtf8LinesEndedWithCrLf)
{
    TTextFile file;
    AssignFile(file, PathOf("log.txt"));
    Rewrite(file);
    EXPECT_TRUE(file.IsOpen());
    Writeln(file, QString::fromUtf8("Période"));
    // Write adds no line end, so the two letters share a line until the bare Writeln ends it. The
    // empty Writeln after that makes a blank line.
    Write(file, "a");
    Write(file, "b");
    Writeln(file);
    Writeln(file, "");
    CloseFile(file);
    EXPECT_FALSE(file.IsOpen());
    EXPECT_EQ(OnDisk(PathOf("log.txt")), QByteArray("P\xC3\xA9riode\r\nab\r\n\r\n"));
}

struct BufferCase
{
    std::vector<int> writes; // sizes, each written as one text
    // How many bytes must already be on disk after the writes and before Flush.
    int onDiskBeforeFlush;
};

// Each write is a run of its own letter, so the order on disk shows too.
TEST_F(TextFileTest, TextReachesTheDiskWhenTheBufferFillsOrIsFlushed)
{
    // The buffer takes 128 bytes and goes out once full: 127 stay, 128 are written. A text that
    // does not fit pushes out what is already there first: after 100 and 50 the disk has 100 and
    // the 50 wait. With 60, 60, 60 the first two go out as 120. A text larger than the whole
    // buffer does not wait, so 10 and 300 leave 310 on disk.
    const BufferCase cases[] = {
        {{1}, 0},         {{100}, 0},       {{127}, 0},           {{128}, 128},
        {{100, 28}, 128}, {{100, 50}, 100}, {{100, 50, 50}, 100}, {{200}, 200},
        {{10, 300}, 310}, {{0}, 0},         {{60, 60, 60}, 120},
    };
    int n = 0;
    for (const BufferCase &c : cases) {
        // n is raised here, so the trace below counts from 1 while the file names count from 0.
        const QString path = PathOf(QStringLiteral("buffer%1.txt").arg(n++));
        SCOPED_TRACE(testing::Message() << "case " << n);
        TTextFile file;
        AssignFile(file, path);
        Rewrite(file);
        QByteArray expected;
        char letter = 'a';
        for (int size : c.writes) {
            // Plain letters take one byte each in UTF-8, so the size is also the number of bytes.
            const QByteArray text(size, letter++);
            Write(file, QString::fromLatin1(text));
            expected += text;
        }
        // Whatever has gone out must be the start of the text, in the order written.
        EXPECT_EQ(OnDisk(path), expected.left(c.onDiskBeforeFlush));
        Flush(file);
        EXPECT_EQ(OnDisk(path), expected);
        CloseFile(file);
        // Closing after a flush must not write the same text again.
        EXPECT_EQ(OnDisk(path), expected);
    }
}

TEST_F(TextFileTest, BufferCountsBytesNotCharacters)
{
    TTextFile file;
    AssignFile(file, PathOf("log.txt"));
    Rewrite(file);
    // 64 characters, 128 bytes in UTF-8: the buffer is full and goes out.
    Write(file, QString(64, QChar(u'é')));
    // Counted as characters, 64 would leave the buffer half empty and the file would still have no
    // bytes.
    EXPECT_EQ(OnDisk(PathOf("log.txt")).size(), 128);
    CloseFile(file);
}

TEST_F(TextFileTest, CloseWritesOutTheBuffer)
{
    TTextFile file;
    AssignFile(file, PathOf("log.txt"));
    Rewrite(file);
    Writeln(file, "kept");
    // "kept" and its line end are 6 bytes, far from filling the buffer, so nothing is on disk yet.
    EXPECT_EQ(OnDisk(PathOf("log.txt")), "");
    CloseFile(file);
    EXPECT_EQ(OnDisk(PathOf("log.txt")), "kept\r\n");
}

TEST_F(TextFileTest, DestructionWritesOutTheBuffer)
{
    {
        // The inner block destroys the file without a CloseFile call, so only the destructor can
        // write the text.
        TTextFile file;
        AssignFile(file, PathOf("log.txt"));
        Rewrite(file);
        Write(file, "last words");
    }
    EXPECT_EQ(OnDisk(PathOf("log.txt")), "last words");
}

TEST_F(TextFileTest, RewriteEmptiesAndAppendContinues)
{
    WriteDisk(PathOf("log.txt"), "old content\r\n");
    TTextFile file;
    AssignFile(file, PathOf("log.txt"));
    Append(file);
    Writeln(file, "appended");
    CloseFile(file);
    EXPECT_EQ(OnDisk(PathOf("log.txt")), "old content\r\nappended\r\n");

    // CloseFile keeps the name, so the file can be opened again without another AssignFile.
    Rewrite(file);
    // Rewrite empties the file at once, not at the first write.
    EXPECT_EQ(OnDisk(PathOf("log.txt")), "");
    Writeln(file, "fresh");
    CloseFile(file);
    EXPECT_EQ(OnDisk(PathOf("log.txt")), "fresh\r\n");
}

TEST_F(TextFileTest, ReopeningAnOpenFileClosesItFirst)
{
    TTextFile file;
    AssignFile(file, PathOf("log.txt"));
    Rewrite(file);
    Write(file, "abc");
    // Append on an open file closes it first, which writes "abc" out, so the reopened file
    // continues after it.
    Append(file);
    Write(file, "def");
    Append(file);
    Write(file, "ghi");
    CloseFile(file);
    EXPECT_EQ(OnDisk(PathOf("log.txt")), "abcdefghi");

    Append(file);
    Write(file, "lost to the truncation");
    // The pending text is dealt with by the close and then cut away with the rest, leaving only
    // what is written afterwards.
    Rewrite(file);
    Write(file, "new");
    CloseFile(file);
    EXPECT_EQ(OnDisk(PathOf("log.txt")), "new");
}

TEST_F(TextFileTest, AssigningAnOpenFileClosesItFirst)
{
    TTextFile file;
    AssignFile(file, PathOf("first.txt"));
    Rewrite(file);
    Write(file, "first");
    // The buffered "first" has to reach first.txt before the name changes, or it would be lost or
    // land in the wrong file.
    AssignFile(file, PathOf("second.txt"));
    EXPECT_FALSE(file.IsOpen());
    EXPECT_EQ(file.FileName(), PathOf("second.txt"));
    EXPECT_EQ(OnDisk(PathOf("first.txt")), "first");
    EXPECT_FALSE(QFile::exists(PathOf("second.txt")));
}

TEST_F(TextFileTest, AppendWritesAtTheEndOfWhatOthersWrote)
{
    TTextFile file;
    AssignFile(file, PathOf("log.txt"));
    Rewrite(file);
    Writeln(file, "one");
    // Puts "one" on disk before the second file object opens the same path and looks for its end.
    Flush(file);
    TTextFile other;
    AssignFile(other, PathOf("log.txt"));
    Append(other);
    Writeln(other, "two");
    CloseFile(other);
    // The buffer is already empty after the flush, so this close writes nothing over "two".
    CloseFile(file);
    // Reopening finds the end as it is now, after the line the other object added.
    Append(file);
    Writeln(file, "three");
    CloseFile(file);
    EXPECT_EQ(OnDisk(PathOf("log.txt")), "one\r\ntwo\r\nthree\r\n");
}

// One operation and the error number it must raise. The action gets the file as a parameter so
// that the test can prepare it in different states.
struct FailureCase
{
    const char *what;
    std::function<void(TTextFile &)> action;
    int code;
};

TEST_F(TextFileTest, OperationsOnAFileBoundToNoNameRaise102)
{
    const FailureCase cases[] = {
        {"Rewrite", [](TTextFile &f) { Rewrite(f); }, 102},
        {"Append", [](TTextFile &f) { Append(f); }, 102},
        {"Write", [](TTextFile &f) { Write(f, "x"); }, 102},
        {"Writeln", [](TTextFile &f) { Writeln(f, "x"); }, 102},
        {"Flush", [](TTextFile &f) { Flush(f); }, 102},
        {"CloseFile", [](TTextFile &f) { CloseFile(f); }, 102},
    };
    for (const FailureCase &c : cases) {
        // A file that was never assigned and one given an empty name must behave alike.
        TTextFile never;
        EXPECT_EQ(CodeOf([&] { c.action(never); }), c.code) << c.what;
        TTextFile emptyName;
        AssignFile(emptyName, "");
        EXPECT_FALSE(emptyName.IsAssigned());
        EXPECT_EQ(CodeOf([&] { c.action(emptyName); }), c.code) << c.what << " after \"\"";
    }
}

TEST_F(TextFileTest, OperationsOnAClosedFileRaise103)
{
    const FailureCase cases[] = {
        {"Write", [](TTextFile &f) { Write(f, "x"); }, 103},
        {"Writeln", [](TTextFile &f) { Writeln(f, "x"); }, 103},
        {"Writeln()", [](TTextFile &f) { Writeln(f); }, 103},
        {"Flush", [](TTextFile &f) { Flush(f); }, 103},
        {"CloseFile", [](TTextFile &f) { CloseFile(f); }, 103},
    };
    for (const FailureCase &c : cases) {
        TTextFile file;
        AssignFile(file, PathOf("log.txt"));
        EXPECT_EQ(CodeOf([&] { c.action(file); }), c.code) << c.what;
        // The failed action above must leave the file usable. Opening and closing it then shows
        // that a closed file answers just like one that was never opened.
        Rewrite(file);
        CloseFile(file);
        EXPECT_EQ(CodeOf([&] { c.action(file); }), c.code) << c.what << " after close";
    }
}

TEST_F(TextFileTest, MessagesSayWhatWentWrongAndWithWhichFile)
{
    TTextFile file;
    QString message;
    // One object goes through three states: no name gives 102, a name without opening gives 103,
    // and Append to a file that does not exist gives 2.
    EXPECT_EQ(CodeOf([&] { Write(file, "x"); }, &message), 102);
    EXPECT_EQ(message, "I/O error 102: file not assigned to a name");

    AssignFile(file, PathOf("x.log"));
    EXPECT_EQ(CodeOf([&] { CloseFile(file); }, &message), 103);
    EXPECT_EQ(message,
              QStringLiteral("I/O error 103: file not open (\"%1\")").arg(PathOf("x.log")));

    EXPECT_EQ(CodeOf([&] { Append(file); }, &message), 2);
    // Only the start is compared, so the message may go on after the file name.
    EXPECT_TRUE(message.startsWith(
        QStringLiteral("I/O error 2: file not found (\"%1\")").arg(PathOf("x.log"))))
        << message.toStdString();
}

TEST_F(TextFileTest, OpeningFailuresCarryTheClassicCodes)
{
    QDir(directory_.path()).mkdir("sub");
    WriteDisk(PathOf("plain.txt"), "x");
    const struct
    {
        const char *what;
        QString path;
        // Chooses the operation: Append when true, Rewrite when false.
        bool append;
        int code;
    } cases[] = {
        {"append to a missing file", PathOf("missing.txt"), true, 2},
        {"append in a missing directory", PathOf("nodir/missing.txt"), true, 3},
        {"rewrite in a missing directory", PathOf("nodir/new.txt"), false, 3},
        {"rewrite below a file", PathOf("plain.txt/new.txt"), false, 3},
        {"rewrite a directory", PathOf("sub"), false, 5},
        {"append to a directory", PathOf("sub"), true, 5},
    };
    for (const auto &c : cases) {
        TTextFile file;
        AssignFile(file, c.path);
        EXPECT_EQ(CodeOf([&] { c.append ? Append(file) : Rewrite(file); }), c.code) << c.what;
        // A failed open leaves the file closed but still bound to its name.
        EXPECT_FALSE(file.IsOpen()) << c.what;
        EXPECT_TRUE(file.IsAssigned()) << c.what;
    }
    // Append must not create the file it fails to find.
    EXPECT_FALSE(QFile::exists(PathOf("missing.txt")));
}

TEST_F(TextFileTest, ReadOnlyFileIsAccessDenied)
{
    test::PermissionsBindRoot permissionsBind;
    // Root normally passes permission checks, and the test would then fail for the wrong reason.
    // So it first makes sure that they apply.
    ASSERT_TRUE(permissionsBind.Holds());
    WriteDisk(PathOf("readonly.txt"), "keep");
    QFile::setPermissions(PathOf("readonly.txt"), QFile::ReadOwner);
    TTextFile file;
    AssignFile(file, PathOf("readonly.txt"));
    EXPECT_EQ(CodeOf([&] { Rewrite(file); }), 5);
    EXPECT_EQ(CodeOf([&] { Append(file); }), 5);
    // The refused Rewrite must not have emptied the file.
    EXPECT_EQ(OnDisk(PathOf("readonly.txt")), "keep");
}

// /dev/full accepts the open and refuses every write with "no space left on device".
TEST_F(TextFileTest, WriteFailuresRaise101AndCloseStillCloses)
{
    if (!QFile::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full";
    TTextFile file;
    AssignFile(file, "/dev/full");
    Rewrite(file);
    // 200 bytes exceed the buffer, so Write itself goes to the device and fails.
    EXPECT_EQ(CodeOf([&] { Write(file, QString(200, u'x')); }), 101);
    // 8 bytes fit in the buffer, so this write succeeds and the error appears only at the flush.
    Write(file, "buffered");
    EXPECT_EQ(CodeOf([&] { Flush(file); }), 101);
    EXPECT_TRUE(file.IsOpen());

    QString message;
    EXPECT_EQ(CodeOf([&] { CloseFile(file); }, &message), 101);
    EXPECT_TRUE(message.contains("/dev/full")) << message.toStdString();
    // CloseFile reports the write failure and closes all the same. The second call therefore finds
    // a closed file and gets 103.
    EXPECT_FALSE(file.IsOpen());
    EXPECT_EQ(CodeOf([&] { CloseFile(file); }), 103);
}

} // namespace
} // namespace zel
