#pragma once

#include <zel/platform/db/TNumericField.h>

namespace zel {

// A whole number of 64 bits.
class TLargeintField : public TNumericField
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit TLargeintField(zel::TComponent *AOwner)
        : TNumericField(AOwner, ftLargeint)
    {}
};

} // namespace zel
