/*
 * Gives a numeric field the type ftInteger, while the protected constructor lets a derived class
 * pass another type through the same path.
 */
#pragma once

#include <zel/platform/db/TNumericField.h>

namespace zel {

// A whole number of 32 bits.
class TIntegerField : public TNumericField
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit TIntegerField(zel::TComponent *AOwner)
        : TIntegerField(AOwner, ftInteger)
    {}

protected:
    TIntegerField(TComponent *AOwner, TFieldType dataType)
        : TNumericField(AOwner, dataType)
    {}
};

} // namespace zel
