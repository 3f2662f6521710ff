#include <zel/platform/db/TField.h>

#include <zel/platform/db/FieldText.h>
#include <zel/platform/db/FieldValue.h>
#include <zel/platform/db/TDataSet.h>

#include <zel/platform/core/Exceptions.h>

namespace zel {

TField::TField(TDataSet *dataSet, const TFieldDef &def, int index)
    : dataSet_(dataSet)
    , def_(def)
    , index_(index)
{}

QVariant TField::Value() const
{
    return dataSet_->GetFieldValue(index_);
}

void TField::SetValue(const QVariant &value)
{
    dataSet_->SetFieldValue(index_, value);
}

bool TField::IsNull() const
{
    return VarIsNull(Value());
}

QString TField::AsString() const
{
    return TextFromValue(Value(), DataType());
}

void TField::SetAsString(const QString &value)
{
    SetValue(ValueFromText(value, DataType()));
}

qint32 TField::AsInteger() const
{
    const QVariant value = Value();
    return VarIsNull(value) ? 0 : ConvertValue(value, ftInteger).toInt();
}

qint64 TField::AsLargeInt() const
{
    const QVariant value = Value();
    return VarIsNull(value) ? 0 : ConvertValue(value, ftLargeint).toLongLong();
}

double TField::AsFloat() const
{
    const QVariant value = Value();
    return VarIsNull(value) ? 0.0 : ConvertValue(value, ftFloat).toDouble();
}

bool TField::AsBoolean() const
{
    const QVariant value = Value();
    return !VarIsNull(value) && ConvertValue(value, ftBoolean).toBool();
}

TDateTime TField::AsDateTime() const
{
    const QVariant value = Value();
    if (VarIsNull(value))
        return 0.0;
    if (DataType() == ftTime) {
        const QTime time = value.toTime();
        return EncodeTime(time.hour(), time.minute(), time.second(), time.msec());
    }
    return FromQDateTime(ConvertValue(value, ftDateTime).toDateTime());
}

void TField::SetAsDateTime(TDateTime value)
{
    SetValue(ToQDateTime(value));
}

QString TField::DisplayText() const
{
    return FieldDisplayText(Value(), FieldTextFormat(*this));
}

QString TField::Text() const
{
    return FieldEditText(Value(), FieldTextFormat(*this));
}

void TField::SetText(const QString &text)
{
    SetValue(FieldValueFromText(text, FieldTextFormat(*this)));
}

QVariant TField::OldValue() const
{
    return dataSet_->GetOldValue(index_);
}

QVariant TField::NewValue() const
{
    return dataSet_->GetNewValue(index_);
}

void TField::SetNewValue(const QVariant &value)
{
    dataSet_->SetNewValue(index_, value);
}

QVariant TField::CurValue() const
{
    return dataSet_->GetCurValue(index_);
}

} // namespace zel
