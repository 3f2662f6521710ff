#pragma once

#include <zel/platform/db/TBCDField.h>

namespace zel {

// A decimal of more digits than a TBCDField holds, or of no fixed size.
class TFMTBCDField : public TBCDField
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit TFMTBCDField(zel::TComponent *AOwner)
        : TBCDField(AOwner, ftFMTBcd)
    {}
};

} // namespace zel
