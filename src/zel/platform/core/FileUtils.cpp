/*
 * Tells file types apart, splits paths as plain text, and copies or deletes files through POSIX
 * calls that report failure as false with errno set. A copy goes into a temporary file in the
 * target's directory, gets its permission bits and is synced before it takes the target name; the
 * directory is synced last. Guard objects close descriptors and unlink the temporary file on early
 * returns, keeping errno as the failing call left it.
 */
#include <zel/platform/core/FileUtils.h>

#include <QFile>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace zel {

namespace {

// Cleanup on a failure path must not overwrite the errno that reports the failure.
class ErrnoKeeper
{
public:
    ErrnoKeeper()
        : saved_(errno)
    {}
    ~ErrnoKeeper() { errno = saved_; }

private:
    int saved_;
};

class Descriptor
{
public:
    explicit Descriptor(int fd)
        : fd_(fd)
    {}
    ~Descriptor()
    {
        if (fd_ >= 0) {
            ErrnoKeeper keep;
            ::close(fd_);
        }
    }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;

    int Get() const { return fd_; }
    // Forgets the descriptor before closing it, so the destructor cannot close the same number
    // again. EINTR counts as success because Linux has released the descriptor by then; other
    // errors reach the caller.
    bool Close()
    {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0 || errno == EINTR;
    }

private:
    int fd_;
};

// Removes a temporary file unless it was handed over to its final name.
class TemporaryFile
{
public:
    explicit TemporaryFile(QByteArray path)
        : path_(std::move(path))
    {}
    ~TemporaryFile()
    {
        if (!path_.isEmpty()) {
            ErrnoKeeper keep;
            ::unlink(path_.constData());
        }
    }
    TemporaryFile(const TemporaryFile &) = delete;
    TemporaryFile &operator=(const TemporaryFile &) = delete;

    const char *Path() const { return path_.constData(); }
    // The emptied path is what tells the destructor to leave the file alone.
    void Release() { path_.clear(); }

private:
    QByteArray path_;
};

bool hasType(const QString &path, mode_t type)
{
    struct stat info;
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 &&
           (info.st_mode & S_IFMT) == type;
}

// Returns true only at the end of the input. After a short write the inner loop sends the rest; a
// write of zero bytes sets no errno, so EIO is supplied.
bool copyContent(int from, int to)
{
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t got = ::read(from, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return got == 0;
        for (ssize_t done = 0; done < got;) {
            const ssize_t put = ::write(to, buffer + done, size_t(got - done));
            if (put < 0 && errno == EINTR)
                continue;
            if (put <= 0) {
                if (put == 0)
                    errno = EIO;
                return false;
            }
            done += put;
        }
    }
}

// Gives the finished copy its name, refusing to replace anything when asked to.
bool moveIntoPlace(TemporaryFile &temporary, const char *target, bool failIfExists)
{
    const bool renamed = failIfExists ? ::renameat2(AT_FDCWD, temporary.Path(), AT_FDCWD, target,
                                                    RENAME_NOREPLACE) == 0
                                      : ::rename(temporary.Path(), target) == 0;
    if (renamed) {
        temporary.Release();
        return true;
    }
    // File systems without no-replace renames still refuse to link over an existing name; the
    // temporary name then goes with its guard.
    return failIfExists && errno == EINVAL && ::link(temporary.Path(), target) == 0;
}

// Makes the new directory entry durable. The copy already has its name by then, so a failure here
// is not reported.
void syncDirectory(const QString &directory)
{
    const QByteArray path =
        QFile::encodeName(directory.isEmpty() ? QStringLiteral(".") : directory);
    Descriptor fd(::open(path.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.Get() >= 0)
        ::fsync(fd.Get());
}

} // namespace

bool FileExists(const QString &path)
{
    return hasType(path, S_IFREG);
}

bool DirectoryExists(const QString &path)
{
    return hasType(path, S_IFDIR);
}

QString ExtractFileDir(const QString &path)
{
    const qsizetype delimiter = path.lastIndexOf(PathDelim);
    if (delimiter < 0)
        return QString();
    // For "/etc" the delimiter is at 0 and the root "/" is returned, not an empty string.
    return path.left(delimiter == 0 ? 1 : delimiter);
}

QString ExtractFilePath(const QString &path)
{
    return path.left(path.lastIndexOf(PathDelim) + 1);
}

QString ExtractFileName(const QString &path)
{
    return path.mid(path.lastIndexOf(PathDelim) + 1);
}

bool CopyFile(const QString &source, const QString &target, bool failIfExists)
{
    const QByteArray targetPath = QFile::encodeName(target);
    struct stat info;
    // Answer early rather than copy a large file only to find the name taken.
    if (failIfExists && ::lstat(targetPath.constData(), &info) == 0) {
        // lstat does not follow links, so a dangling link also counts as a taken name.
        errno = EEXIST;
        return false;
    }
    Descriptor in(::open(QFile::encodeName(source).constData(), O_RDONLY | O_CLOEXEC));
    if (in.Get() < 0 || ::fstat(in.Get(), &info) != 0)
        return false;
    if (S_ISDIR(info.st_mode)) {
        errno = EISDIR;
        return false;
    }

    // The temporary file must lie beside the target because rename cannot cross file systems.
    // mkostemp fills in the X's within pattern, so the guard can take the path only after that
    // call.
    QByteArray pattern = QFile::encodeName(ExtractFilePath(target) + u'.' +
                                           ExtractFileName(target) + QStringLiteral(".XXXXXX"));
    Descriptor out(::mkostemp(pattern.data(), O_CLOEXEC));
    if (out.Get() < 0)
        return false;
    TemporaryFile temporary(pattern);
    // mkostemp creates the file for its owner only, hence the explicit mode; the mask drops set-id
    // and sticky bits. Close is checked before the rename because it can report a late write
    // error.
    if (!copyContent(in.Get(), out.Get()) || ::fchmod(out.Get(), info.st_mode & 0777) != 0 ||
        ::fsync(out.Get()) != 0 || !out.Close())
        return false;
    if (!moveIntoPlace(temporary, targetPath.constData(), failIfExists))
        return false;
    syncDirectory(ExtractFileDir(target));
    return true;
}

bool DeleteFile(const QString &path)
{
    return ::unlink(QFile::encodeName(path).constData()) == 0;
}

} // namespace zel
