#pragma once

#include <zel/platform/db/TStringField.h>

namespace zel {

// A text of at most Size characters, of any script.
class TWideStringField : public TStringField
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit TWideStringField(zel::TComponent *AOwner)
        : TStringField(AOwner, ftWideString)
    {}
};

} // namespace zel
