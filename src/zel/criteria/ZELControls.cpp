/*
 * Sets the picker's starting date and width when constructed, and registers the class during
 * static initialization.
 */
#include <zel/criteria/ZELControls.h>

#include <zel/platform/core/ClassRegistry.h>

namespace zel {

TZELdateEdit::TZELdateEdit(TComponent *AOwner)
    : TDateTimePicker(AOwner)
{
    SetDateTime(zel::Date());
    SetWidth(90);
}

namespace {
[[maybe_unused]] const bool registered = (RegisterClass<TZELdateEdit>(), true);
} // namespace

} // namespace zel
