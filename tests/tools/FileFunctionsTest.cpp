#include <support/FileTest.h>
#include <zel/platform/core/Exceptions.h>
#include <zel/platform/core/SysError.h>
#include <zel/platform/core/TFileStream.h>
#include <zel/tools/FileFunctions.h>

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <functional>

namespace zel {
namespace {

TEST(JoinPath, UsesTheSeparatorTheDirectoryAlreadyHolds)
{
    const struct
    {
        const char *directory, *joined;
    } cases[] = {
        {"", "a.txt"},
        {R"(C:\logs)", R"(C:\logs\a.txt)"},
        {R"(C:\logs\)", R"(C:\logs\a.txt)"},
        {"/var/log", "/var/log/a.txt"},
        {"/var/log/", "/var/log/a.txt"},
        {"/", "/a.txt"},
        // Neither separator: the platform's own, so a relative directory stays a directory.
        {"logs", "logs/a.txt"},
        {"C:", "C:/a.txt"},
        // Only the last character counts, and a "\" anywhere chooses "\".
        {R"(C:\x/)", R"(C:\x/\a.txt)"},
        {R"(/var/lo\g)", R"(/var/lo\g\a.txt)"},
        {R"(/var/log\)", R"(/var/log\a.txt)"},
        {"/var//", "/var//a.txt"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(JoinPath(QString::fromUtf8(c.directory), QStringLiteral("a.txt")),
                  QString::fromUtf8(c.joined))
            << c.directory;
    EXPECT_EQ(JoinPath(QStringLiteral("/var/log"), QString()), QStringLiteral("/var/log/"));
    EXPECT_EQ(JoinPath(QString(), QString()), QString());
}

class FileFunctionsTest : public test::FileTest
{
protected:
    // The message of the Exception that action raises, or "" when it raises none.
    static QString MessageOf(const std::function<void()> &action)
    {
        try {
            action();
        } catch (const Exception &e) {
            return e.Message();
        }
        return QString();
    }
};

TEST_F(FileFunctionsTest, CopiesAndReplacesOnlyWhenAskedTo)
{
    WriteDisk(PathOf("log.txt"), "one\r\n");
    FileCopy(PathOf("log.txt"), PathOf("copy.txt"), false);
    EXPECT_EQ(OnDisk(PathOf("copy.txt")), "one\r\n");

    WriteDisk(PathOf("log.txt"), "two\r\n");
    EXPECT_EQ(MessageOf([&] { FileCopy(PathOf("log.txt"), PathOf("copy.txt"), false); }),
              SysErrorMessage(EEXIST));
    EXPECT_EQ(OnDisk(PathOf("copy.txt")), "one\r\n");

    FileCopy(PathOf("log.txt"), PathOf("copy.txt"), true);
    EXPECT_EQ(OnDisk(PathOf("copy.txt")), "two\r\n");
}

// The message is the system's text alone: no file names, nothing added.
TEST_F(FileFunctionsTest, RaisesTheSystemsTextForTheFailure)
{
    const struct
    {
        QString source, target;
        int error;
    } cases[] = {
        {PathOf("missing.txt"), PathOf("copy.txt"), ENOENT},
        {PathOf("log.txt"), PathOf("no/such/dir/copy.txt"), ENOENT},
        {PathOf("sub"), PathOf("copy.txt"), EISDIR},
    };
    WriteDisk(PathOf("log.txt"), "x");
    QDir(directory_.path()).mkdir("sub");
    for (const auto &c : cases) {
        for (bool overwrite : {false, true})
            EXPECT_EQ(MessageOf([&] { FileCopy(c.source, c.target, overwrite); }),
                      SysErrorMessage(c.error))
                << c.source.toStdString() << " overwrite " << overwrite;
    }
    EXPECT_FALSE(QFile::exists(PathOf("copy.txt")));
}

TEST_F(FileFunctionsTest, ComparesSourceAndTargetAsExactText)
{
    // The same text: nothing happens, not even for a file that does not exist.
    for (bool overwrite : {false, true}) {
        EXPECT_NO_THROW(FileCopy(PathOf("missing.txt"), PathOf("missing.txt"), overwrite));
        EXPECT_NO_THROW(FileCopy("relative.txt", "relative.txt", overwrite));
    }
    EXPECT_FALSE(QFile::exists(PathOf("missing.txt")));

    // Names that differ in letter case only are two files here, and the copy is made.
    WriteDisk(PathOf("log.txt"), "abc");
    FileCopy(PathOf("log.txt"), PathOf("LOG.txt"), false);
    EXPECT_EQ(OnDisk(PathOf("LOG.txt")), "abc");

    // Different texts naming the same file go to the system copy, which keeps the content.
    FileCopy(directory_.path() + "/./log.txt", PathOf("log.txt"), true);
    EXPECT_EQ(OnDisk(PathOf("log.txt")), "abc");
    EXPECT_EQ(
        MessageOf([&] { FileCopy(directory_.path() + "/./log.txt", PathOf("log.txt"), false); }),
        SysErrorMessage(EEXIST));
}

TEST_F(FileFunctionsTest, SizeIsZeroWhenTheFileCannotBeOpened)
{
    WriteDisk(PathOf("empty.txt"), "");
    WriteDisk(PathOf("log.txt"), QByteArray(1000, 'x'));
    EXPECT_EQ(FileSizeOf(PathOf("empty.txt")), 0);
    EXPECT_EQ(FileSizeOf(PathOf("log.txt")), 1000);
    EXPECT_EQ(FileSizeOf(PathOf("missing.txt")), 0);
    EXPECT_EQ(FileSizeOf(QString()), 0);
    {
        // Another stream that shares nothing keeps the file from being opened.
        TFileStream holder(PathOf("log.txt"), fmOpenRead | fmShareExclusive);
        EXPECT_EQ(FileSizeOf(PathOf("log.txt")), 0);
    }
    {
        // A stream that lets others read and write does not.
        TFileStream holder(PathOf("log.txt"), fmOpenRead | fmShareDenyNone);
        EXPECT_EQ(FileSizeOf(PathOf("log.txt")), 1000);
    }
    EXPECT_EQ(FileSizeOf(PathOf("log.txt")), 1000);
}

} // namespace
} // namespace zel
