#include <zel/platform/db/TDateTimeField.h>

#include <zel/platform/core/ClassRegistry.h>
#include <zel/platform/db/FieldValue.h>

namespace zel {

namespace {
[[maybe_unused]] const bool registered = (RegisterClass<TDateTimeField>(), true);
} // namespace

bool TDateTimeField::CanRead(TFieldType columnType) const
{
    // A date column holds the dates of a timestamp at midnight.
    if (BaseFieldType(DataType()) == ftDateTime && columnType == ftDate)
        return true;
    return TField::CanRead(columnType);
}

} // namespace zel
