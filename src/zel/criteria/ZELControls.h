#pragma once

#include <zel/platform/ui/TDateTimePicker.h>

namespace zel {

// A date field that opens on today's date, without a time of day, 90 pixels wide.
class TZELdateEdit : public TDateTimePicker
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit TZELdateEdit(zel::TComponent *AOwner);
};

} // namespace zel
