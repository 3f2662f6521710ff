/*
 * Appends text to a file through a small buffer over POSIX calls. AssignFile sets the path, one of
 * the open functions obtains the descriptor, Write fills the buffer, and CloseFile or the
 * destructor empties it. Text reaches the file through send, called by writeOut for the buffer and
 * by write for long texts; it first ends a line left unfinished. lineUnfinished_ and textUnended_
 * outlive closing, so a reopened file still knows how its last line stands.
 */
#include <zel/platform/core/TextFile.h>

#include <zel/platform/core/Exceptions.h>
#include <zel/platform/core/FileUtils.h>
#include <zel/platform/core/SysError.h>

#include <QFile>
#include <cerrno>
#include <cstring>
#include <exception>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zel {

namespace {

// Writes until done or failed; returns how much went out, leaving errno set when short.
qsizetype writeFully(int fd, const char *data, qsizetype size)
{
    qsizetype done = 0;
    while (done < size) {
        const ssize_t n = ::write(fd, data + done, size_t(size - done));
        // A signal that arrives before any byte is written is no failure; the same piece is tried
        // again.
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // A write that returns 0 sets no errno, so one is supplied for the callers that report
            // it.
            if (n == 0)
                errno = EIO;
            break;
        }
        done += n;
    }
    return done;
}

QString wordsFor(int code)
{
    switch (code) {
    case ioFileNotFound:
        return QStringLiteral("file not found");
    case ioPathNotFound:
        return QStringLiteral("path not found");
    case ioTooManyOpenFiles:
        return QStringLiteral("too many open files");
    case ioAccessDenied:
        return QStringLiteral("access denied");
    case ioDiskWriteError:
        return QStringLiteral("disk write error");
    case ioFileNotAssigned:
        return QStringLiteral("file not assigned to a name");
    case ioFileNotOpen:
        return QStringLiteral("file not open");
    default:
        return QStringLiteral("cannot open the file");
    }
}

} // namespace

TTextFile::~TTextFile()
{
    if (!IsOpen())
        return;
    // An exception leaving the destructor would end the program, and the descriptor must still be
    // closed.
    try {
        writeOut();
    } catch (const EInOutError &) {
    }
    ::close(fd_);
}

bool TTextFile::IsDeleted() const
{
    struct stat open;
    // An open file whose last name was removed lives on with a link count of 0.
    return IsOpen() && ::fstat(fd_, &open) == 0 && open.st_nlink == 0;
}

bool TTextFile::IsDetached() const
{
    if (!IsOpen())
        return false;
    struct stat open, atPath;
    if (::fstat(fd_, &open) != 0)
        return false;
    // Any failure to look up the path counts as detached, not only a missing file.
    if (::stat(encodedName_.constData(), &atPath) != 0)
        return true;
    // Device and inode together identify a file; an inode number alone can recur on another
    // device.
    return open.st_dev != atPath.st_dev || open.st_ino != atPath.st_ino;
}

void TTextFile::fail(int code, const QString &detail) const
{
    QString message = QStringLiteral("I/O error %1: %2").arg(code).arg(wordsFor(code));
    if (IsAssigned())
        message += QStringLiteral(" (\"%1\")").arg(fileName_);
    if (!detail.isEmpty())
        message += QStringLiteral(": ") + detail;
    throw EInOutError(message, code);
}

void TTextFile::failForErrno(int error, bool opening) const
{
    // An errno of 22 while opening becomes code 1022 unless a case below picks a classic code.
    int code = opening ? ioOpenFailedBase + error : ioDiskWriteError;
    switch (error) {
    case ENOENT:
        if (opening) {
            const QString directory = ExtractFileDir(fileName_);
            // ENOENT covers both a missing file and a missing directory, so the directory is
            // looked up to tell them apart. A bare file name has no directory part and means file
            // not found.
            code =
                directory.isEmpty() || DirectoryExists(directory) ? ioFileNotFound : ioPathNotFound;
        }
        break;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
        if (opening)
            code = ioPathNotFound;
        break;
    case EMFILE:
    case ENFILE:
        code = ioTooManyOpenFiles;
        break;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case ETXTBSY:
        code = ioAccessDenied;
        break;
    }
    fail(code, SysErrorMessage(error));
}

void TTextFile::requireOpen() const
{
    if (!IsAssigned())
        fail(ioFileNotAssigned);
    if (!IsOpen())
        fail(ioFileNotOpen);
}

void TTextFile::open(int flags)
{
    if (!IsAssigned())
        fail(ioFileNotAssigned);
    // If the flush in here fails, it raises and the new open does not take place, but the old
    // descriptor is already closed.
    if (IsOpen())
        CloseFile(*this);
    const QByteArray &path = encodedName_;
    int fd = ::open(path.constData(), flags | O_CLOEXEC, 0666);
    // Read access serves only to look at the file's end: a file that may only be written is still
    // opened, for writing alone.
    if (fd < 0 && errno == EACCES && (flags & O_ACCMODE) == O_RDWR)
        fd = ::open(path.constData(), (flags & ~O_ACCMODE) | O_WRONLY | O_CLOEXEC, 0666);
    if (fd < 0)
        failForErrno(errno, true);
    fd_ = fd;
    buffered_ = 0;
    // Only emptying the file settles how its last line stands; the other opens keep both flags
    // from before.
    if (flags & O_TRUNC) {
        lineUnfinished_ = false;
        textUnended_ = false;
    }
}

bool TTextFile::endsInsideALine() const
{
    struct stat open;
    char last;
    if (::fstat(fd_, &open) != 0 || open.st_size == 0)
        return false;
    // pread takes its own offset and leaves the file position alone. It needs read access, which
    // is why AppendOnNewLine asks for O_RDWR.
    return ::pread(fd_, &last, 1, open.st_size - 1) == 1 && last != '\n';
}

bool TTextFile::endLine()
{
    if (writeFully(fd_, "\r\n", 2) < 2)
        return false;
    // Cleared only once both bytes are out, so a failed break is tried again before the next text.
    lineUnfinished_ = false;
    textUnended_ = false;
    return true;
}

qsizetype TTextFile::send(const char *data, qsizetype size)
{
    // When the buffer starts with the rest of the unfinished text, a break here would split that
    // text, so none is written.
    if (lineUnfinished_ && !bufferEndsLine_ && !endLine())
        return 0;
    const qsizetype done = writeFully(fd_, data, size);
    if (done == size && size > 0)
        textUnended_ = data[size - 1] != '\n';
    return done;
}

void TTextFile::dropBuffer()
{
    // The start of this text is in the file and its rest is about to be lost, so the next text
    // needs a break first.
    if (buffered_ > 0 && bufferEndsLine_)
        lineUnfinished_ = true;
    bufferEndsLine_ = false;
    buffered_ = 0;
}

void TTextFile::writeOut()
{
    if (buffered_ == 0)
        return;
    const qsizetype done = send(buffer_, buffered_);
    buffered_ -= done;
    if (buffered_ > 0) {
        // Kept at once, before later calls can overwrite errno.
        const int error = errno;
        // What did not go out stays buffered, in order, for the next attempt.
        std::memmove(buffer_, buffer_ + done, size_t(buffered_));
        // If 40 of 100 bytes went out, the other 60 move to the front and are marked as the rest
        // of a started text. If none went out, the mark stays as it was.
        bufferEndsLine_ = bufferEndsLine_ || done > 0;
        failForErrno(error, false);
    }
    bufferEndsLine_ = false;
}

// A text that does not fit beside what is buffered goes out after it: into the emptied buffer
// when shorter than the buffer, else with one write of its own, never in buffer-sized pieces.
void TTextFile::write(const char *data, qsizetype size)
{
    // With 100 bytes buffered, a text of 28 fills the buffer and goes out at once; one of 29 first
    // sends the 100 and then waits alone.
    if (size <= BufferSize - buffered_) {
        std::memcpy(buffer_ + buffered_, data, size_t(size));
        buffered_ += size;
        if (buffered_ == BufferSize)
            writeOut();
        return;
    }
    writeOut();
    if (size < BufferSize) {
        std::memcpy(buffer_, data, size_t(size));
        buffered_ = size;
        return;
    }
    const qsizetype done = send(data, size);
    if (done < size) {
        const int error = errno;
        // This text was never buffered, so its rest is lost on failure; if part went out, the file
        // now ends inside it.
        lineUnfinished_ = lineUnfinished_ || done > 0;
        failForErrno(error, false);
    }
}

void AssignFile(TTextFile &file, const QString &path)
{
    if (file.IsOpen())
        CloseFile(file);
    file.fileName_ = path;
    file.encodedName_ = QFile::encodeName(path);
    // Both flags describe the file at the old path and must not add a break to the new one.
    file.lineUnfinished_ = false;
    file.textUnended_ = false;
}

void Rewrite(TTextFile &file)
{
    file.open(O_WRONLY | O_CREAT | O_TRUNC | O_APPEND);
}

void Append(TTextFile &file)
{
    file.open(O_WRONLY | O_APPEND);
}

void AppendOrCreate(TTextFile &file)
{
    file.open(O_WRONLY | O_CREAT | O_APPEND);
}

// The end is looked at only on opening, not before every text: the look costs system calls, and
// another writer's text on its way could pass for an unfinished line.
void AppendOnNewLine(TTextFile &file)
{
    file.open(O_RDWR | O_CREAT | O_APPEND);
    // A line that this record's own last text left open may be continued, so the file's end is not
    // examined then.
    if (!file.textUnended_)
        file.lineUnfinished_ = file.endsInsideALine();
    // The result can be ignored: on failure lineUnfinished_ stays set and send tries again.
    if (file.lineUnfinished_)
        file.endLine();
}

void Write(TTextFile &file, const QString &text)
{
    file.requireOpen();
    const QByteArray bytes = text.toUtf8();
    file.write(bytes.constData(), bytes.size());
}

void Writeln(TTextFile &file, const QString &text)
{
    // Joined before the call, so that the text and its break enter the buffer or go out together.
    Write(file, text + QStringLiteral("\r\n"));
}

void Writeln(TTextFile &file)
{
    Write(file, QStringLiteral("\r\n"));
}

void Flush(TTextFile &file)
{
    file.requireOpen();
    file.writeOut();
}

void CloseFile(TTextFile &file)
{
    file.requireOpen();
    std::exception_ptr flushFailure;
    try {
        file.writeOut();
    } catch (const EInOutError &) {
        // Held back until the descriptor is closed and the buffer dropped, so the record can be
        // opened again after a failure.
        flushFailure = std::current_exception();
    }
    const int closed = ::close(file.fd_);
    const int closeError = errno;
    file.fd_ = -1;
    file.dropBuffer();
    if (flushFailure)
        std::rethrow_exception(flushFailure);
    // A flush failure takes precedence over this one. An interrupted close is not reported, and
    // fd_ is already reset, so close is not repeated.
    if (closed != 0 && closeError != EINTR)
        file.failForErrno(closeError, false);
}

} // namespace zel
