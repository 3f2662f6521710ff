/*
 * A field class that hands ftBlob to TField; through the protected constructor a derived class
 * passes another type.
 */
#pragma once

#include <zel/platform/db/TField.h>

namespace zel {

// Bytes of any length.
class TBlobField : public TField
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit TBlobField(zel::TComponent *AOwner)
        : TBlobField(AOwner, ftBlob)
    {}

protected:
    TBlobField(TComponent *AOwner, TFieldType dataType)
        : TField(AOwner, dataType)
    {}
};

} // namespace zel
