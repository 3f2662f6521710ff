#pragma once

#include <zel/platform/db/TNumericField.h>

namespace zel {

// A decimal of Precision digits, Size of them after the point, or an amount of money
// (currency). Those it does not declare (0) are the column's.
class TBCDField : public TNumericField
{
    Q_OBJECT
    Q_PROPERTY(bool currency READ currency WRITE Setcurrency)
    Q_CLASSINFO("default:currency", "False")
    Q_PROPERTY(qint32 Precision READ Precision WRITE SetPrecision)
    Q_CLASSINFO("default:Precision", "0")
    Q_PROPERTY(qint32 Size READ Size WRITE SetSize)
    Q_CLASSINFO("default:Size", "0")

public:
    Q_INVOKABLE explicit TBCDField(zel::TComponent *AOwner)
        : TBCDField(AOwner, ftBCD)
    {}

    bool currency() const { return currency_; }
    void Setcurrency(bool value) { currency_ = value; }
    bool IsCurrency() const override { return currency_; }
    qint32 Precision() const { return precision_; }
    void SetPrecision(qint32 value) { precision_ = value; }

protected:
    TBCDField(TComponent *AOwner, TFieldType dataType)
        : TNumericField(AOwner, dataType)
    {}
    void BindDecimals(TFieldDef &column) override;

private:
    bool currency_ = false;
    qint32 precision_ = 0;
};

} // namespace zel
