#pragma once

#include <zel/platform/db/TFieldDef.h>
#include <zel/platform/db/TRecordCursorPtr.h>
#include <zel/platform/db/TRecordStore.h>

#include <vector>

namespace zel {

// Records with the definitions of their fields, as a provider hands them to a client dataset.
struct TDataPacket
{
    std::vector<TFieldDef> FieldDefs;
    TRecordStore Records;
    // The rows of the query not in Records yet, still open in its transaction; null once every
    // row was read.
    TRecordCursorPtr Rest;
};

} // namespace zel
