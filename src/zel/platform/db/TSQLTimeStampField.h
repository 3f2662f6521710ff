#pragma once

#include <zel/platform/db/TDateTimeField.h>

namespace zel {

// A timestamp of the database's own, a date and time of day.
class TSQLTimeStampField : public TDateTimeField
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit TSQLTimeStampField(zel::TComponent *AOwner)
        : TDateTimeField(AOwner, ftTimeStamp)
    {}
};

} // namespace zel
