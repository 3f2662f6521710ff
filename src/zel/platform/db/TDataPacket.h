#pragma once

#include <zel/platform/db/TFieldDef.h>
#include <zel/platform/db/TRecordStore.h>

#include <memory>
#include <vector>

namespace zel {

class TRecordCursor;

// Records with the definitions of their fields, as a provider hands them to a client dataset.
struct TDataPacket
{
    std::vector<TFieldDef> FieldDefs;
    TRecordStore Records;
    // The rows of the query not in Records yet, still open in its transaction; null once every
    // row was read.
    std::shared_ptr<TRecordCursor> Rest;
};

} // namespace zel
