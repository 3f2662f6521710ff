#pragma once

#include <zel/platform/db/TFieldDef.h>
#include <zel/platform/db/TRecordCursorPtr.h>
#include <zel/platform/db/TRecordStore.h>
#include <zel/platform/db/TRowCount.h>

#include <functional>
#include <vector>

namespace zel {

class TOpenCursors;

// The rows of a SELECT that has run, read into a record store as they are asked for. The
// statement stays open until its last row is read, a read fails or the cursor is freed; the
// statement's transaction must not end before, so it keeps the cursor in its TOpenCursors and
// interrupts it first.
class TRecordCursor
{
public:
    virtual ~TRecordCursor();
    TRecordCursor(const TRecordCursor &) = delete;
    TRecordCursor &operator=(const TRecordCursor &) = delete;

    // The columns; a type may widen while rows are read (SQLite types values, not columns).
    const std::vector<TFieldDef> &FieldDefs() const { return fieldDefs_; }
    bool AtEnd() const { return atEnd_; }

    // Appends rows to records, which has the cursor's columns: all that are left, or up to
    // Count() of them (a packet is all); returns how many. Raises EDatabaseError
    // (EConnectionLost for a lost server) when reading fails, after which the cursor is at its
    // end.
    qsizetype Read(TRecordStore &records, TRowCount count);

    // Called when the statement's transaction is about to end, while the rows can still be read:
    // the owner of the rows reads the rest there, which may free the cursor.
    std::function<void()> OnInterrupt;
    void Interrupt();
    // Called when a read found the server gone, after the statement was freed.
    std::function<void()> OnConnectionLost;

protected:
    explicit TRecordCursor(std::vector<TFieldDef> fieldDefs);

    // Appends up to limit rows; returns how many, and sets AtEnd once the statement has no row
    // left.
    virtual qsizetype ReadRows(TRecordStore &records, qsizetype limit) = 0;
    // Frees the statement once the last row was read or reading failed.
    virtual void Release() = 0;
    void SetAtEnd() { atEnd_ = true; }
    std::vector<TFieldDef> &Defs() { return fieldDefs_; }

private:
    friend class TOpenCursors;

    std::vector<TFieldDef> fieldDefs_;
    bool atEnd_ = false;
    TOpenCursors *openIn_ = nullptr;
};

// The cursors still open in one transaction, known by the transaction alone. A cursor leaves
// when it is freed, when it is interrupted, or when the list is cleared or freed.
class TOpenCursors
{
public:
    TOpenCursors() = default;
    ~TOpenCursors();
    TOpenCursors(const TOpenCursors &) = delete;
    TOpenCursors &operator=(const TOpenCursors &) = delete;

    void Add(TRecordCursor &cursor);
    // Interrupts each cursor, the last added first. One whose reading fails raises, leaving the
    // others for the next call.
    void InterruptAll();
    void Clear();

private:
    friend class TRecordCursor;
    void Remove(TRecordCursor &cursor);

    std::vector<TRecordCursor *> cursors_;
};

} // namespace zel
