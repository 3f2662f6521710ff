#pragma once

#include <zel/platform/db/TDateTimeField.h>

namespace zel {

// A time of day.
class TTimeField : public TDateTimeField
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit TTimeField(zel::TComponent *AOwner)
        : TDateTimeField(AOwner, ftTime)
    {}
};

} // namespace zel
