#pragma once

#include <zel/platform/db/TField.h>

namespace zel {

// True or False.
class TBooleanField : public TField
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit TBooleanField(zel::TComponent *AOwner)
        : TField(AOwner, ftBoolean)
    {}
};

} // namespace zel
