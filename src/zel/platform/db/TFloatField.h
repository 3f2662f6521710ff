#pragma once

#include <zel/platform/db/TNumericField.h>

namespace zel {

// A floating-point number, shown with Precision significant digits, or as an amount of money
// (currency).
class TFloatField : public TNumericField
{
    Q_OBJECT
    Q_PROPERTY(bool currency READ currency WRITE Setcurrency)
    Q_CLASSINFO("default:currency", "False")
    Q_PROPERTY(qint32 Precision READ Precision WRITE SetPrecision)
    Q_CLASSINFO("default:Precision", "15")

public:
    Q_INVOKABLE explicit TFloatField(zel::TComponent *AOwner)
        : TNumericField(AOwner, ftFloat)
    {}

    bool currency() const { return currency_; }
    void Setcurrency(bool value) { currency_ = value; }
    bool IsCurrency() const override { return currency_; }
    qint32 Precision() const { return precision_; }
    void SetPrecision(qint32 value) { precision_ = value; }

private:
    bool currency_ = false;
    qint32 precision_ = 15;
};

} // namespace zel
