/*
 * Hands out rows through Read, which calls the subclass's ReadRows and frees the statement through
 * Release once the rows end or an exception comes out. After that, Read and Interrupt do nothing.
 */
#include <zel/platform/db/private/TRecordCursor.h>

#include <zel/platform/db/DBExceptions.h>

namespace zel {

TRecordCursor::TRecordCursor(std::vector<TFieldDef> fieldDefs)
    : fieldDefs_(std::move(fieldDefs))
{}

TRecordCursor::~TRecordCursor() = default;

qsizetype TRecordCursor::Read(TRecordStore &records, qsizetype count)
{
    if (atEnd_ || count == 0)
        return 0;
    qsizetype read = 0;
    try {
        read = ReadRows(records, count);
    } catch (const EConnectionLost &) {
        // Set before the callback runs, so a Read or Interrupt made from there does nothing.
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

} // namespace zel
