/*
 * Drives the reading of a running statement and ties open cursors to their transaction. Read
 * delegates to ReadRows and frees the statement at the end or on failure. Cursor and list point at
 * each other, so whichever goes first must clear the other's pointer.
 */
#include <zel/platform/db/private/TRecordCursor.h>

#include <zel/platform/db/DBExceptions.h>

#include <algorithm>
#include <limits>

namespace zel {

void TRecordCursorDeleter::operator()(TRecordCursor *cursor) const
{
    delete cursor;
}

TRecordCursor::TRecordCursor(std::vector<TFieldDef> fieldDefs)
    : fieldDefs_(std::move(fieldDefs))
{}

TRecordCursor::~TRecordCursor()
{
    if (openIn_ != nullptr)
        openIn_->Remove(*this);
}

qsizetype TRecordCursor::Read(TRecordStore &records, TRowCount count)
{
    if (atEnd_)
        return 0;
    const qsizetype limit =
        count.IsAll() || count.IsPacket() ? std::numeric_limits<qsizetype>::max() : count.Count();
    qsizetype read = 0;
    try {
        read = ReadRows(records, limit);
    } catch (const EConnectionLost &) {
        // Marked as ended first, so a later Read returns 0 instead of touching the freed
        // statement.
        atEnd_ = true;
        Release();
        if (OnConnectionLost)
            OnConnectionLost();
        throw;
    } catch (...) {
        atEnd_ = true;
        Release();
        throw;
    }
    if (atEnd_)
        Release();
    return read;
}

void TRecordCursor::Interrupt()
{
    if (atEnd_ || !OnInterrupt)
        return;
    // Reading the last row may free the cursor, with its handler, while the handler runs.
    const std::function<void()> readRest = OnInterrupt;
    readRest();
}

TOpenCursors::~TOpenCursors()
{
    Clear();
}

void TOpenCursors::Add(TRecordCursor &cursor)
{
    if (cursor.openIn_ == this)
        return;
    if (cursor.openIn_ != nullptr)
        cursor.openIn_->Remove(cursor);
    cursor.openIn_ = this;
    cursors_.push_back(&cursor);
}

void TOpenCursors::Remove(TRecordCursor &cursor)
{
    std::erase(cursors_, &cursor);
    cursor.openIn_ = nullptr;
}

void TOpenCursors::InterruptAll()
{
    // The cursor leaves the list before its handler runs, because the handler may free it. The
    // list is looked at afresh each round, so changes made by handlers do no harm.
    while (!cursors_.empty()) {
        TRecordCursor *cursor = cursors_.back();
        cursors_.pop_back();
        cursor->openIn_ = nullptr;
        cursor->Interrupt();
    }
}

void TOpenCursors::Clear()
{
    for (TRecordCursor *cursor : cursors_)
        cursor->openIn_ = nullptr;
    cursors_.clear();
}

} // namespace zel
