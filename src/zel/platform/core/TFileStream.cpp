/*
 * Wraps a POSIX file descriptor as a stream. The constructor turns the mode word into open flags
 * and an advisory lock, and either both succeed or it throws with nothing left open. Read and
 * Write repeat the system call until the count is met, and report trouble as a short count, while
 * Seek and SetSize throw EStreamError. Closing the descriptor in the destructor also gives up the
 * lock.
 */
#include <zel/platform/core/TFileStream.h>

#include <zel/platform/core/Exceptions.h>
#include <zel/platform/core/SysError.h>

#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace zel {

namespace {

int lockFor(quint16 mode)
{
    if (mode == fmCreate)
        return LOCK_EX;
    // The share mode sits in bits 4 to 7: fmOpenRead | fmShareDenyWrite is 0x0020 and gives
    // LOCK_SH, which several such readers can hold together.
    switch (mode & 0x00F0) {
    case fmShareDenyNone:
        return 0;
    case fmShareDenyWrite:
        return LOCK_SH;
    default:
        return LOCK_EX;
    }
}

int accessFor(quint16 mode)
{
    // Tested before masking, because 0xFF00 & 0x000F is 0 and would select O_RDONLY.
    if (mode == fmCreate)
        return O_RDWR | O_CREAT | O_TRUNC;
    switch (mode & 0x000F) {
    case fmOpenWrite:
        return O_WRONLY;
    case fmOpenReadWrite:
        return O_RDWR;
    default:
        return O_RDONLY;
    }
}

} // namespace

TFileStream::TFileStream(const QString &fileName, quint16 mode)
    : fileName_(fileName)
{
    const QByteArray path = QFile::encodeName(fileName);
    fd_ = ::open(path.constData(), accessFor(mode) | O_CLOEXEC, 0666);
    const bool creating = mode == fmCreate;
    auto fail = [&](int code) {
        const QString text = creating ? QStringLiteral("Cannot create file \"%1\". %2")
                                      : QStringLiteral("Cannot open file \"%1\". %2");
        const QString message = text.arg(fileName, SysErrorMessage(code));
        if (creating)
            throw EFCreateError(message);
        throw EFOpenError(message);
    };
    if (fd_ < 0)
        fail(errno);
    const int lock = lockFor(mode);
    // LOCK_NB makes a conflicting lock fail at once instead of blocking the constructor.
    if (lock != 0 && ::flock(fd_, lock | LOCK_NB) != 0) {
        // errno is captured before close can overwrite it. The descriptor is closed by hand
        // because a constructor that throws never runs its destructor.
        const int code = errno == EWOULDBLOCK ? EBUSY : errno;
        ::close(fd_);
        fd_ = -1;
        fail(code);
    }
}

TFileStream::~TFileStream()
{
    if (fd_ >= 0)
        ::close(fd_);
}

qint64 TFileStream::Read(void *buffer, qint64 count)
{
    qint64 done = 0;
    while (done < count) {
        const ssize_t n = ::read(fd_, static_cast<char *>(buffer) + done, size_t(count - done));
        if (n < 0 && errno == EINTR)
            continue;
        // End of file and errors both end the loop: asking for 10 bytes with 4 left returns 4.
        if (n <= 0)
            break;
        done += n;
    }
    return done;
}

qint64 TFileStream::Write(const void *buffer, qint64 count)
{
    qint64 done = 0;
    while (done < count) {
        const ssize_t n =
            ::write(fd_, static_cast<const char *>(buffer) + done, size_t(count - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        done += n;
    }
    return done;
}

qint64 TFileStream::Seek(qint64 offset, TSeekOrigin origin)
{
    const int whence = origin == TSeekOrigin::soBeginning ? SEEK_SET
                       : origin == TSeekOrigin::soCurrent ? SEEK_CUR
                                                          : SEEK_END;
    const off_t result = ::lseek(fd_, off_t(offset), whence);
    if (result < 0)
        throw EStreamError(
            QStringLiteral("Cannot seek in \"%1\". %2").arg(fileName_, SysErrorMessage(errno)));
    return result;
}

void TFileStream::SetSize(qint64 size)
{
    if (::ftruncate(fd_, off_t(size)) != 0)
        throw EStreamError(QStringLiteral("Cannot set the size of \"%1\". %2")
                               .arg(fileName_, SysErrorMessage(errno)));
    // ftruncate leaves the file offset alone, so a position of 100 is pulled back to 40 when the
    // size becomes 40.
    if (Position() > size)
        Seek(size, TSeekOrigin::soBeginning);
}

} // namespace zel
