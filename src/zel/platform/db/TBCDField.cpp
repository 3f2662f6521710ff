#include <zel/platform/db/TBCDField.h>

#include <zel/platform/core/ClassRegistry.h>

namespace zel {

namespace {
[[maybe_unused]] const bool registered = (RegisterClass<TBCDField>(), true);
} // namespace

void TBCDField::BindDecimals(TFieldDef &column)
{
    if (precision_ == 0)
        precision_ = column.Precision();
    if (Size() == 0)
        SetSize(column.Scale());
    // What the field declares is what its value shows.
    column.SetDecimals(precision_, Size());
}

} // namespace zel
