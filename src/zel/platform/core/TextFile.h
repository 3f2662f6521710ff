#pragma once

#include <QByteArray>
#include <QString>

namespace zel {

// The classic text-file record, for output. Text is written as UTF-8 and collects in a 128-byte
// buffer that goes to the operating system in one write when it fills, on Flush and on close.
// Every open is for appending, so that the writes of several programs sharing the file each land
// whole at its end. A write that failed after part of its text went out leaves a line unfinished;
// unless the rest follows, the next text written starts on a line of its own. AppendOnNewLine does
// the same for a file found ending inside a line that another writer left unfinished.
//
// Failures raise EInOutError naming the file, with one of the classic codes below (its
// ErrorCode); a failure to open that none of them names raises 1000 + errno, with the system's
// text.
enum TIOErrorCode : int {
    ioFileNotFound = 2,
    ioPathNotFound = 3,
    ioTooManyOpenFiles = 4,
    ioAccessDenied = 5,
    // Any failure to write out or close, with the system's text.
    ioDiskWriteError = 101,
    // Any operation before AssignFile, or after AssignFile with "".
    ioFileNotAssigned = 102,
    // Write, Writeln, Flush or CloseFile on a closed file.
    ioFileNotOpen = 103,
};
constexpr int ioOpenFailedBase = 1000;

class TTextFile
{
public:
    static constexpr int BufferSize = 128;

    TTextFile() = default;
    // Writes out what the buffer holds and closes; failures are dropped, as nobody can see them.
    ~TTextFile();
    TTextFile(const TTextFile &) = delete;
    TTextFile &operator=(const TTextFile &) = delete;

    bool IsAssigned() const { return !fileName_.isEmpty(); }
    bool IsOpen() const { return fd_ >= 0; }
    const QString &FileName() const { return fileName_; }
    // True when the open file is no longer the one at its path: deleted, or moved away and
    // perhaps replaced. False for a closed file.
    bool IsDetached() const;
    // True when the open file has been deleted: what goes to it reaches no file.
    bool IsDeleted() const;

private:
    friend void AssignFile(TTextFile &file, const QString &path);
    friend void Rewrite(TTextFile &file);
    friend void Append(TTextFile &file);
    friend void AppendOrCreate(TTextFile &file);
    friend void AppendOnNewLine(TTextFile &file);
    friend void Write(TTextFile &file, const QString &text);
    friend void Flush(TTextFile &file);
    friend void CloseFile(TTextFile &file);

    void open(int flags);
    void requireOpen() const;
    void write(const char *data, qsizetype size);
    void writeOut();
    // Whether the open file's last byte is other than a line feed; false when it cannot be read.
    bool endsInsideALine() const;
    // Writes the break that ends an unfinished line; false, leaving errno set, when it failed.
    bool endLine();
    // Writes the line break that an unfinished line still needs, then data; returns how much of
    // data went out, leaving errno set when short.
    qsizetype send(const char *data, qsizetype size);
    void dropBuffer();
    [[noreturn]] void fail(int code, const QString &detail = QString()) const;
    [[noreturn]] void failForErrno(int error, bool opening) const;

    QString fileName_;
    QByteArray encodedName_; // converted once: a log that closes after each write reopens often
    int fd_ = -1;
    char buffer_[BufferSize];
    qsizetype buffered_ = 0;
    bool bufferEndsLine_ = false; // the buffer starts with the rest of a text that went out in part
    bool lineUnfinished_ = false; // the file ends in the middle of a text whose rest was dropped
    bool textUnended_ = false;    // the last text handed over left its line open for the next
};

// Binds the file to a path; an open file is closed first. Nothing on disk changes.
void AssignFile(TTextFile &file, const QString &path);
// Creates the file, or empties it, and opens it for output.
void Rewrite(TTextFile &file);
// Opens an existing file for output at its end; a missing file raises code 2.
void Append(TTextFile &file);
// Opens the file for output at its end, creating it when missing; never empties it.
void AppendOrCreate(TTextFile &file);
// As AppendOrCreate; when the file then ends inside a line that is not the one this record's last
// text left open (its writer died in the middle of it, say), a line break goes out at once, or
// before the next text when it cannot now. Writers that share the file hand over whole lines, so
// the break never falls inside one of theirs.
void AppendOnNewLine(TTextFile &file);
void Write(TTextFile &file, const QString &text);
// The text followed by CR LF.
void Writeln(TTextFile &file, const QString &text);
void Writeln(TTextFile &file);
// Hands what the buffer holds to the operating system.
void Flush(TTextFile &file);
// Flushes and closes; the file is closed even when the flush fails, which then raises.
void CloseFile(TTextFile &file);

} // namespace zel
