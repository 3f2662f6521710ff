#pragma once

#include <zel/platform/db/TField.h>

namespace zel {

// A text of at most Size characters (0: as many as the column holds).
class TStringField : public TField
{
    Q_OBJECT
    Q_PROPERTY(qint32 Size READ Size WRITE SetSize)
    Q_CLASSINFO("default:Size", "0")

public:
    Q_INVOKABLE explicit TStringField(zel::TComponent *AOwner)
        : TStringField(AOwner, ftString)
    {}

protected:
    TStringField(TComponent *AOwner, TFieldType dataType)
        : TField(AOwner, dataType)
    {}
};

} // namespace zel
