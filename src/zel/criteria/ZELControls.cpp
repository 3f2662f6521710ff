#include "ZELControls.h"

#include <zel/platform/core/ClassRegistry.h>

namespace zel {

TZELdateEdit::TZELdateEdit(TComponent *AOwner)
    : TDateTimePicker(AOwner)
{
    SetDateTime(zel::Date());
    SetWidth(90);
}

namespace {
const bool registered = [] {
    RegisterClass(&TZELdateEdit::staticMetaObject);
    return true;
}();
} // namespace

} // namespace zel
