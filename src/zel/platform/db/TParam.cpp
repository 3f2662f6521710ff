/*
 * Keeps a parameter's value in the form of its type: while the type is ftUnknown the first value
 * that is not null decides it, and later values are converted to it.
 */
#include <zel/platform/db/TParam.h>

#include <zel/platform/db/FieldValue.h>

namespace zel {

TParam::TParam(TCollection *Collection)
    : TCollectionItem(Collection)
{}

void TParam::SetDataType(TFieldType dataType)
{
    // Converting before dataType_ changes leaves the old type and value in place when the
    // conversion raises.
    if (dataType != ftUnknown)
        value_ = ConvertValue(value_, dataType);
    dataType_ = dataType;
}

void TParam::SetValue(const QVariant &value)
{
    if (dataType_ == ftUnknown) {
        // A null leaves the type open, so a later value can still decide it.
        value_ = VarIsNull(value) ? QVariant() : value;
        if (!VarIsNull(value))
            dataType_ = FieldTypeOf(value.metaType());
        return;
    }
    value_ = ConvertValue(value, dataType_);
}

bool TParam::IsNull() const
{
    return VarIsNull(value_);
}

QString TParam::AsString() const
{
    return TextFromValue(value_, dataType_);
}

qint32 TParam::AsInteger() const
{
    return IsNull() ? 0 : ConvertValue(value_, ftInteger).toInt();
}

void TParam::Assign(const TPersistent *source)
{
    if (const auto *param = qobject_cast<const TParam *>(source)) {
        name_ = param->name_;
        dataType_ = param->dataType_;
        value_ = param->value_;
        return;
    }
    TCollectionItem::Assign(source);
}

} // namespace zel
