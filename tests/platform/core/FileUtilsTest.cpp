/*
 * Checks the path-splitting, existence, copy and delete functions against real files in a
 * temporary directory. The fixture builds on FileTest, whose helpers name, write and read files
 * there, and adds a listing of the directory. Copy tests compare that listing after the call, so a
 * stray temporary file fails them as surely as wrong content does. Failure tests clear errno, make
 * the call, and read GetLastError before anything else can change it.
 */
#include <support/FileTest.h>
#include <zel/platform/core/FileUtils.h>
#include <zel/platform/core/SysError.h>

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <cerrno>

namespace zel {
namespace {

TEST(FileUtils, SplitsPaths)
{
    const struct
    {
        // Directory and name join back to the path in each row: filePath + name == path. dir is
        // filePath without its final slash, except at the root, where "/" stays "/". A path ending
        // in a slash has an empty name, so "/var/log/" gives "/var/log", "/var/log/" and "".
        const char *path, *dir, *filePath, *name;
    } cases[] = {
        {"/var/log/app.log", "/var/log", "/var/log/", "app.log"},
        {"app.log", "", "", "app.log"},
        {"/app.log", "/", "/", "app.log"},
        {"logs/a.txt", "logs", "logs/", "a.txt"},
        {"/var/log/", "/var/log", "/var/log/", ""},
        {"./a", ".", "./", "a"},
        {"", "", "", ""},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(ExtractFileDir(c.path), c.dir) << c.path;
        EXPECT_EQ(ExtractFilePath(c.path), c.filePath) << c.path;
        EXPECT_EQ(ExtractFileName(c.path), c.name) << c.path;
    }
}

// Fixture for the tests that touch the disk; adds a directory listing to what FileTest provides.
class FileUtilsTest : public test::FileTest
{
protected:
    // What the directory holds, hidden entries included, so a leftover temporary shows.
    QStringList Entries() const
    {
        // Sorting by name lets tests compare against a fixed list in alphabetical order, and
        // leaving out "." and ".." means the list holds only real entries.
        return QDir(directory_.path())
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    }
};

TEST_F(FileUtilsTest, TellsFilesFromDirectories)
{
    WriteDisk(PathOf("file"), "x");
    QDir(directory_.path()).mkdir("dir");
    QFile::link(PathOf("file"), PathOf("link"));
    // The second link points at a name that is never created. Links are judged by what they lead
    // to, so "link" counts as a file and "dangling" as neither file nor directory.
    QFile::link(PathOf("gone"), PathOf("dangling"));

    const struct
    {
        const char *name;
        bool file, directory;
    } cases[] = {
        {"file", true, false}, {"dir", false, true},       {"missing", false, false},
        {"link", true, false}, {"dangling", false, false},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(FileExists(PathOf(c.name)), c.file) << c.name;
        EXPECT_EQ(DirectoryExists(PathOf(c.name)), c.directory) << c.name;
    }
    EXPECT_FALSE(FileExists(""));
    EXPECT_FALSE(DirectoryExists(""));
}

TEST_F(FileUtilsTest, CopiesBytesAndPermissions)
{
    // 3 MiB plus 17 bytes, 3145745 in all, is not a multiple of a usual buffer size, so a copy
    // made in blocks has to handle a short last one. The array starts uninitialized because the
    // loop below fills every byte.
    QByteArray content(3 * 1024 * 1024 + 17, Qt::Uninitialized);
    // The fixed seed gives the same content on each run, so a failure can be repeated.
    QRandomGenerator generator(42);
    for (char &byte : content)
        byte = char(generator.bounded(256));
    WriteDisk(PathOf("source"), content);
    // Read and write for the owner and read for the group, 0640 in Unix terms.
    const auto permissions = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup;
    QFile::setPermissions(PathOf("source"), permissions);

    ASSERT_TRUE(CopyFile(PathOf("source"), PathOf("target"), true));
    EXPECT_EQ(OnDisk(PathOf("target")), content);
    EXPECT_EQ(QFile::permissions(PathOf("target")), QFile::permissions(PathOf("source")));
    // Tests flags instead of equality because QFile::permissions also reports what the current
    // user may do, in bits that were not part of the value set above.
    EXPECT_TRUE(QFile::permissions(PathOf("target")).testFlags(permissions));
    // A target left with the common 0644 mode would be readable by others and fail here.
    EXPECT_FALSE(
        QFile::permissions(PathOf("target")).testAnyFlags(QFile::WriteGroup | QFile::ReadOther));
    EXPECT_EQ(Entries(), QStringList({"source", "target"}));
}

TEST_F(FileUtilsTest, FailIfExistsLeavesTheTargetAlone)
{
    WriteDisk(PathOf("source"), "new");
    WriteDisk(PathOf("target"), "old");
    // Clears any error left by the setup, so the EEXIST read below has to come from the copy.
    errno = 0;
    EXPECT_FALSE(CopyFile(PathOf("source"), PathOf("target"), true));
    EXPECT_EQ(GetLastError(), EEXIST);
    EXPECT_EQ(OnDisk(PathOf("target")), "old");
    EXPECT_EQ(Entries(), QStringList({"source", "target"}));
}

TEST_F(FileUtilsTest, OverwriteReplacesTheTargetInOneStep)
{
    WriteDisk(PathOf("source"), "new content");
    WriteDisk(PathOf("target"), "old");
    // The source is read-only and the target writable, so the checks below can tell which file's
    // permissions the result carries: the owner's write bit must be gone.
    QFile::setPermissions(PathOf("source"), QFile::ReadOwner | QFile::ReadGroup);
    QFile::setPermissions(PathOf("target"), QFile::ReadOwner | QFile::WriteOwner);
    // Has to be opened before the copy and read only after it; opened later, it would see the new
    // file and prove nothing about the replacement.
    QFile reader(PathOf("target"));
    ASSERT_TRUE(reader.open(QIODevice::ReadOnly));

    ASSERT_TRUE(CopyFile(PathOf("source"), PathOf("target"), false));
    EXPECT_EQ(OnDisk(PathOf("target")), "new content");
    EXPECT_EQ(QFile::permissions(PathOf("target")), QFile::permissions(PathOf("source")));
    EXPECT_FALSE(QFile::permissions(PathOf("target")).testFlag(QFile::WriteOwner));
    // The old file was replaced as a whole, never rewritten in place: its reader still sees it.
    EXPECT_EQ(reader.readAll(), "old");
    EXPECT_EQ(Entries(), QStringList({"source", "target"}));
}

TEST_F(FileUtilsTest, CopyOntoItselfKeepsTheContent)
{
    WriteDisk(PathOf("file"), "content");
    // A copy that emptied the target before reading the source would lose the content here, since
    // both are one file. With fail-if-exists set, the same call is refused because the target is
    // already there.
    EXPECT_TRUE(CopyFile(PathOf("file"), PathOf("file"), false));
    EXPECT_EQ(OnDisk(PathOf("file")), "content");
    EXPECT_FALSE(CopyFile(PathOf("file"), PathOf("file"), true));
    EXPECT_EQ(GetLastError(), EEXIST);
    EXPECT_EQ(Entries(), QStringList({"file"}));
}

TEST_F(FileUtilsTest, FailuresReportTheSystemErrorAndLeaveNothingBehind)
{
    WriteDisk(PathOf("source"), "x");
    QDir(directory_.path()).mkdir("dir");
    // The setup runs once for all rows because each failed copy must leave the directory as it
    // was. The error tells the causes apart: ENOENT for a missing source or parent directory,
    // EISDIR for a directory at either end, ENOTDIR for a path that goes through a regular file.
    const struct
    {
        const char *what;
        QString source, target;
        bool failIfExists;
        int error;
    } cases[] = {
        {"missing source", PathOf("missing"), PathOf("target"), false, ENOENT},
        {"missing source, fail if exists", PathOf("missing"), PathOf("target"), true, ENOENT},
        {"missing target directory", PathOf("source"), PathOf("nodir/target"), false, ENOENT},
        {"source is a directory", PathOf("dir"), PathOf("target"), false, EISDIR},
        {"target is a directory", PathOf("source"), PathOf("dir"), false, EISDIR},
        {"target below a file", PathOf("source"), PathOf("source/target"), false, ENOTDIR},
    };
    for (const auto &c : cases) {
        errno = 0;
        EXPECT_FALSE(CopyFile(c.source, c.target, c.failIfExists)) << c.what;
        // Read before the directory is listed, since those calls may set errno themselves.
        EXPECT_EQ(GetLastError(), c.error) << c.what;
        EXPECT_EQ(Entries(), QStringList({"dir", "source"})) << c.what;
        // Copying to a directory must fail, not place the file inside it; the listing above would
        // not show that.
        EXPECT_TRUE(QDir(PathOf("dir")).isEmpty()) << c.what;
    }
}

TEST_F(FileUtilsTest, DeletesFiles)
{
    WriteDisk(PathOf("file"), "x");
    EXPECT_TRUE(DeleteFile(PathOf("file")));
    EXPECT_FALSE(QFile::exists(PathOf("file")));
    // The second delete finds nothing, so it must report ENOENT instead of counting an absent file
    // as success.
    errno = 0;
    EXPECT_FALSE(DeleteFile(PathOf("file")));
    EXPECT_EQ(GetLastError(), ENOENT);
}

} // namespace
} // namespace zel
