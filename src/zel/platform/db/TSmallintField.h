#pragma once

#include <zel/platform/db/TIntegerField.h>

namespace zel {

// A whole number of 16 bits.
class TSmallintField : public TIntegerField
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit TSmallintField(zel::TComponent *AOwner)
        : TIntegerField(AOwner, ftSmallint)
    {}
};

} // namespace zel
