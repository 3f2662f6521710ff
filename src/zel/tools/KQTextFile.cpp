#include <zel/tools/KQTextFile.h>

#include <zel/tools/FileFunctions.h>

#include <zel/platform/core/DateTime.h>
#include <zel/platform/core/Exceptions.h>
#include <zel/platform/core/FileUtils.h>
#include <zel/platform/core/SysError.h>
#include <zel/platform/core/TStrings.h>

#include <cerrno>
#include <cstdio>
#include <exception>
#include <fcntl.h>
#include <sys/stat.h>

namespace zel {

namespace {

// Renames the file from to the name to unless that name is taken; returns 0 or the error code.
int moveUnlessTaken(const QString &from, const QString &to)
{
    const QByteArray source = from.toUtf8();
    const QByteArray target = to.toUtf8();
    const int moved =
        ::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE);
    if (moved == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS)
        return errno;
    // File systems without no-replace renames: only another program could take the name
    // between this test and the rename.
    struct stat info;
    if (::lstat(target.constData(), &info) == 0)
        return EEXIST;
    return ::rename(source.constData(), target.constData()) == 0 ? 0 : errno;
}

} // namespace

KQTextFile::KQTextFile(zel::TComponent *AOwner)
    : TComponent(AOwner)
{}

KQTextFile::~KQTextFile()
{
    SafeClose();
}

void KQTextFile::SetpathFileName(const QString &path)
{
    pathFileName_ = path;
    saveAsideFailureReported_ = false;
    SafeClose();
    AssignFile(file_, pathFileName_);
    if (FileExists(pathFileName_))
        return;
    // Another program may create the log at the same moment: creating never empties it.
    AppendOnNewLine(file_);
    if (!keepOpen_)
        CloseFile(file_);
}

void KQTextFile::SetMaxLines(qint32 limit)
{
    maxLines_ = limit;
    checkInterval_ = limit >= 100000 ? limit / 10000 : 30;
}

template <class Writer> void KQTextFile::HandOver(const Writer &write)
{
    Flush(file_);
    if (!file_.IsDeleted())
        return;
    // Deleted while it was being written: the text reached no file, so it goes to a new one.
    AppendOnNewLine(file_);
    write();
    Flush(file_);
    if (file_.IsDeleted())
        throw EInOutError(
            QStringLiteral("The log \"%1\" is deleted as soon as it is written").arg(pathFileName_),
            ioDiskWriteError);
}

template <class Writer> void KQTextFile::Put(const Writer &write, qint32 texts)
{
    // A log deleted or moved aside (by another program's save-aside) since the last write is left
    // for the file now at the path.
    if (file_.IsDetached())
        SafeClose();
    // On a closed file the first try fails at its first piece; going straight to the second
    // spares an exception on every write with KeepOpen off.
    bool written = false;
    if (file_.IsOpen() || texts == 0) {
        try {
            write();
            written = true;
        } catch (const std::exception &) {
        }
    }
    if (!written) {
        if (!openOnFirstLine_)
            AppendOnNewLine(file_);
        write();
    }
    // Handing the text over before returning is what keeps a written line through a crash of the
    // program; the buffer still joins the short pieces of one write into few system calls.
    if (file_.IsOpen()) {
        try {
            HandOver(write);
        } catch (const std::exception &) {
            if (!keepOpen_)
                SafeClose();
            throw;
        }
    }
    if (!keepOpen_)
        CloseFile(file_);
    if (maxLines_ == 0)
        return;
    linesSinceCheck_ += texts;
    if (linesSinceCheck_ <= checkInterval_)
        return;
    try {
        CheckSize();
    } catch (const Exception &e) {
        // A log that cannot be saved aside grows past its limit: said once, not at every check.
        if (saveAsideFailureReported_)
            return;
        saveAsideFailureReported_ = true;
        throw Exception(QStringLiteral("The text was written, but the log is past its limit and "
                                       "cannot be saved aside: %1")
                            .arg(e.Message()));
    }
}

void KQTextFile::WriteText(const QString &text, bool lineEnd)
{
    Put(
        [&] {
            if (lineEnd)
                Writeln(file_, text);
            else
                Write(file_, text);
        },
        1);
}

void KQTextFile::WriteLines(const TStrings *lines, bool lineEnd)
{
    if (!lines)
        return;
    Put(
        [&] {
            for (int i = 0; i < lines->Count(); ++i) {
                if (lineEnd)
                    Writeln(file_, lines->Get(i));
                else
                    Write(file_, lines->Get(i));
            }
        },
        lines->Count());
}

void KQTextFile::CheckSize()
{
    linesSinceCheck_ = 0;
    if (maxLines_ == 0)
        return;
    SafeClose();
    if (FileSizeOf(pathFileName_) > maxLines_)
        SaveAside();
}

// The log is renamed rather than copied and then emptied: a crash between a copy and the emptying
// would leave the same lines in both files, while a rename leaves each line in exactly one.
void KQTextFile::SaveAside()
{
    SafeClose();
    const QByteArray path = pathFileName_.toUtf8();
    struct stat info;
    if (::lstat(path.constData(), &info) == 0 && !S_ISREG(info.st_mode))
        throw Exception(QStringLiteral("Cannot save the log \"%1\" aside: it is not a regular file")
                            .arg(pathFileName_));
    const QString directory = ExtractFileDir(pathFileName_);
    const QString prefix =
        QStringLiteral("Save_") + FormatDateTime(QStringLiteral(R"(ddmmyy"_"hh"H"nn)"), Now());
    const QString name = ExtractFileName(pathFileName_);
    for (int number = 1;; ++number) {
        const QString suffix = number == 1 ? QString() : QStringLiteral("-%1").arg(number);
        const QString target = JoinPath(directory, prefix + suffix + u'_' + name);
        const int error = moveUnlessTaken(pathFileName_, target);
        if (error == 0)
            break;
        if (error != EEXIST)
            throw Exception(QStringLiteral("Cannot save the log \"%1\" aside as \"%2\": %3")
                                .arg(pathFileName_, target, SysErrorMessage(error)));
    }
    saveAsideFailureReported_ = false;
    // Another program may already have started the new log: its lines stay.
    AppendOnNewLine(file_);
    if (!keepOpen_)
        SafeClose();
}

void KQTextFile::SafeClose()
{
    // A closed file would only raise "not open", which is ignored anyway; the test spares loading
    // a description an exception per log.
    if (!file_.IsOpen())
        return;
    try {
        CloseFile(file_);
    } catch (const std::exception &) {
    }
}

} // namespace zel
