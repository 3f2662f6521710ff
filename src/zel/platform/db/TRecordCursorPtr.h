#pragma once

#include <memory>

namespace zel {

class TRecordCursor;

// Frees a cursor where its type is known, so that the datasets and packets that hold one need
// not know it.
struct TRecordCursorDeleter
{
    void operator()(TRecordCursor *cursor) const;
};

// The one owner of a cursor: the dataset that opened it, then the packet and the client dataset
// it is handed to.
using TRecordCursorPtr = std::unique_ptr<TRecordCursor, TRecordCursorDeleter>;

} // namespace zel
