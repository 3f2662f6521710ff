#pragma once

#include <zel/platform/db/TFieldDef.h>
#include <zel/platform/db/TRecordStore.h>

#include <QObject>
#include <functional>
#include <vector>

namespace zel {

// The rows of a SELECT that has run, read into a record store as they are asked for. The
// statement stays open until its last row is read, a read fails or the cursor is freed; the
// statement's transaction must not end before, so whoever ends it calls Interrupt first.
class TRecordCursor : public QObject
{
public:
    ~TRecordCursor() override;

    // The columns; a type may widen while rows are read (SQLite types values, not columns).
    const std::vector<TFieldDef> &FieldDefs() const { return fieldDefs_; }
    bool AtEnd() const { return atEnd_; }

    // Appends up to count rows (every row left with a negative count) to records, which has the
    // cursor's columns; returns how many. Raises EDatabaseError (EConnectionLost for a lost
    // server) when reading fails, after which the cursor is at its end.
    qsizetype Read(TRecordStore &records, qsizetype count);

    // Called when the statement's transaction is about to end, while the rows can still be read:
    // the owner of the rows reads the rest there.
    std::function<void()> OnInterrupt;
    void Interrupt();
    // Called when a read found the server gone, after the statement was freed.
    std::function<void()> OnConnectionLost;

protected:
    explicit TRecordCursor(std::vector<TFieldDef> fieldDefs);

    // Appends up to count rows (all with a negative count); returns how many, and sets AtEnd
    // once the statement has no row left.
    virtual qsizetype ReadRows(TRecordStore &records, qsizetype count) = 0;
    // Frees the statement once the last row was read or reading failed.
    virtual void Release() = 0;
    void SetAtEnd() { atEnd_ = true; }
    std::vector<TFieldDef> &Defs() { return fieldDefs_; }

private:
    std::vector<TFieldDef> fieldDefs_;
    bool atEnd_ = false;
};

} // namespace zel
