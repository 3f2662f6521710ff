#pragma once

#include <zel/platform/core/TComponent.h>
#include <zel/platform/core/TextFile.h>

namespace zel {

class TStrings;

// Appends texts to a log file. Every write hands its text to the operating system before it
// returns, so a crash of the program loses no line whose write returned, and several programs may
// write to one log: each text lands whole at its end. A log found ending inside a line when it is
// opened, cut short by a writer that died, keeps that line as it is and gets a line break before
// the next text. A log deleted or moved aside by another program is made again at its path. With a
// size limit the file's size is looked at every so many texts; a regular file past the limit is
// moved aside under a dated name in its own directory and the log starts again.
class KQTextFile : public TComponent
{
    Q_OBJECT
    Q_PROPERTY(QString pathFileName READ pathFileName WRITE SetpathFileName)
    Q_PROPERTY(bool KeepOpen READ KeepOpen WRITE SetKeepOpen)
    Q_PROPERTY(bool OpenOnFirstLine READ OpenOnFirstLine WRITE SetOpenOnFirstLine)
    Q_PROPERTY(qint32 MaxLines READ MaxLines WRITE SetMaxLines)

public:
    Q_INVOKABLE explicit KQTextFile(zel::TComponent *AOwner);
    ~KQTextFile() override;

    const QString &pathFileName() const { return pathFileName_; }
    // Binds the log to path and creates the file when it is missing, open while KeepOpen is true.
    // An existing file keeps its content and stays closed until the next write appends to it.
    virtual void SetpathFileName(const QString &path);
    virtual void CheckSize();
    // Moves the log to Save_<ddmmyy_hhHnn>_<name> beside it, or, when a copy of that minute
    // exists, to the first free Save_<stamp>-2_<name>, -3, ...; then starts a new log. Raises
    // when the path holds something else than a regular file.
    virtual void SaveAside();
    // A limit in bytes; 0 switches the size check off.
    virtual void SetMaxLines(qint32 limit);
    // The size check after a write swallows its failures, except the first after a save-aside
    // that worked: that one raises Exception after the text was written, so that a log that
    // cannot be saved aside is known.
    virtual void WriteText(const QString &text, bool lineEnd);
    // Writes every line in order; a null list does nothing.
    virtual void WriteLines(const TStrings *lines, bool lineEnd);
    // Closes the file, ignoring every failure.
    void SafeClose();

    bool KeepOpen() const { return keepOpen_; }
    void SetKeepOpen(bool keepOpen) { keepOpen_ = keepOpen; }
    // True: a write that fails is tried once more as it is, without reopening the file.
    bool OpenOnFirstLine() const { return openOnFirstLine_; }
    void SetOpenOnFirstLine(bool openOnFirstLine) { openOnFirstLine_ = openOnFirstLine; }
    qint32 MaxLines() const { return maxLines_; }
    qint32 LinesSinceCheck() const { return linesSinceCheck_; }
    // The size check runs once LinesSinceCheck exceeds this.
    qint32 CheckInterval() const { return checkInterval_; }
    const TTextFile &TextFile() const { return file_; }

private:
    // Runs write; a failed first try reopens the file for appending and writes again.
    template <class Writer> void Put(const Writer &write, qint32 texts);
    // Hands what write wrote to the operating system, and writes it again to a new log when the
    // open one turns out deleted.
    template <class Writer> void HandOver(const Writer &write);

    TTextFile file_;
    QString pathFileName_;
    bool keepOpen_ = true;
    bool openOnFirstLine_ = false;
    qint32 maxLines_ = 0;
    qint32 linesSinceCheck_ = 0;
    qint32 checkInterval_ = 0;
    bool saveAsideFailureReported_ = false;
};

} // namespace zel
