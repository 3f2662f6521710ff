/*
 * Fixes the field type at ftDate and leaves formats and reading to TDateTimeField.
 */
#pragma once

#include <zel/platform/db/TDateTimeField.h>

namespace zel {

// A date.
class TDateField : public TDateTimeField
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit TDateField(zel::TComponent *AOwner)
        : TDateTimeField(AOwner, ftDate)
    {}
};

} // namespace zel
