#pragma once

#include <zel/platform/db/TBlobField.h>

namespace zel {

// A text of any length, of several lines.
class TMemoField : public TBlobField
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit TMemoField(zel::TComponent *AOwner)
        : TBlobField(AOwner, ftMemo)
    {}
};

} // namespace zel
