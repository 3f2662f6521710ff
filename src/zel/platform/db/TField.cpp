/*
 * Gives typed access to one column of a dataset's current record without storing the value: reads
 * and writes go through CheckedDataSet() to the dataset, by column_ or, for a calculated field, by
 * the field itself. Bind or BindCalculated sets that link and Unbind ends it. The text and As...
 * methods convert around Value and SetValue, so those two hold the routing and the read-only
 * check.
 */
#include <zel/platform/db/TField.h>

#include <zel/platform/db/DBExceptions.h>
#include <zel/platform/db/FieldMessages.h>
#include <zel/platform/db/FieldText.h>
#include <zel/platform/db/FieldValue.h>
#include <zel/platform/db/TDataSet.h>

#include <zel/platform/core/Exceptions.h>

namespace zel {

TField::TField(TComponent *AOwner)
    : TField(AOwner, ftUnknown)
{}

// The type is kept twice: def_ is replaced at each binding, while classType_ remembers the type
// for CanRead, Bind and BindCalculated.
TField::TField(TComponent *AOwner, TFieldType dataType)
    : TComponent(AOwner)
    , def_(QString(), dataType)
    , classType_(dataType)
{}

TField::~TField()
{
    // Has the dataset drop its pointer to this field; does nothing when TFields::Clear has already
    // set dataSet_ to null.
    SetDataSet(nullptr);
}

void TField::SetDataSet(TDataSet *dataSet)
{
    if (dataSet == dataSet_)
        return;
    // Joining comes first because AddField raises on an open dataset; the field then still belongs
    // to its old one.
    if (dataSet != nullptr)
        dataSet->AddField(this);
    if (dataSet_ != nullptr)
        dataSet_->RemoveField(this);
    dataSet_ = dataSet;
}

TComponent *TField::GetParentComponent() const
{
    return dataSet_;
}

void TField::SetParentComponent(TComponent *parent)
{
    // A parent that is not a dataset is ignored, and the field stays where it is.
    if (auto *dataSet = qobject_cast<TDataSet *>(parent))
        SetDataSet(dataSet);
}

void TField::SetFieldName(const QString &name)
{
    if (name == fieldName_)
        return;
    // Fields are matched to columns by name as the dataset opens, so the name must hold until it
    // closes.
    if (dataSet_ != nullptr && dataSet_->Active())
        throw EDatabaseError(FieldMessages::OpenDataSet(*this));
    fieldName_ = name;
    if (dataSet_ != nullptr)
        dataSet_->FieldRenamed(this);
}

void TField::SetFieldKind(TFieldKind kind)
{
    if (kind == fieldKind_)
        return;
    if (dataSet_ != nullptr && dataSet_->Active())
        throw EDatabaseError(FieldMessages::OpenDataSet(*this));
    fieldKind_ = kind;
}

const QString &TField::DisplayLabel() const
{
    return displayLabel_.isEmpty() ? fieldName_ : displayLabel_;
}

qint32 TField::DisplayWidth() const
{
    if (displayWidth_ > 0)
        return displayWidth_;
    // A text of Size 40 gives 40; a text without a size, or a number, gives 10.
    return BaseFieldType(DataType()) == ftString && size_ > 0 ? size_ : 10;
}

void TField::SetProviderFlags(TProviderFlags flags)
{
    def_.SetProviderFlags(flags);
    providerFlagsSet_ = true;
}

bool TField::CanRead(TFieldType columnType) const
{
    return BaseFieldType(columnType) == BaseFieldType(classType_);
}

void TField::Bind(const TFieldDef &column, int index, bool automatic)
{
    // Saved because the next line overwrites def_, flags included.
    const TProviderFlags declared = def_.ProviderFlags();
    def_ = column;
    automatic_ = automatic;
    if (automatic) {
        fieldName_ = column.Name();
        classType_ = column.DataType();
    } else {
        // A declared field keeps its class's type: a TDateTimeField on an ftDate column still
        // reports ftDateTime.
        def_.SetDataType(classType_);
        if (providerFlagsSet_)
            def_.SetProviderFlags(declared);
    }
    // A size set earlier wins over the column's.
    if (size_ == 0)
        size_ = column.Size();
    BindDecimals(def_);
    column_ = index;
}

void TField::BindCalculated()
{
    def_ = TFieldDef(fieldName_, classType_);
    column_ = -1;
}

void TField::Unbind()
{
    // FieldNo() reads 0 again from here on.
    column_ = -1;
}

TDataSet &TField::CheckedDataSet() const
{
    if (dataSet_ == nullptr)
        throw EDatabaseError(FieldMessages::NoDataSet(*this));
    return *dataSet_;
}

QVariant TField::Value() const
{
    if (Calculated())
        return CheckedDataSet().CalculatedValue(*this);
    return CheckedDataSet().GetFieldValue(column_);
}

void TField::SetValue(const QVariant &value)
{
    TDataSet &dataSet = CheckedDataSet();
    if (Calculated()) {
        // Comes before the read-only check, which therefore does not apply to calculated fields.
        dataSet.SetCalculatedValue(*this, value);
        return;
    }
    if (readOnly_)
        throw EDatabaseError(FieldMessages::ReadOnly(*this));
    dataSet.SetFieldValue(column_, value);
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
    QVariant converted;
    try {
        // Converted before SetValue, so text that does not fit leaves the record untouched.
        converted = ValueFromText(value, DataType());
    } catch (const EConvertError &) {
        throw EConvertError(FieldMessages::NotOfType(*this, value));
    }
    SetValue(converted);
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
    // A time alone has no date to convert, so it is encoded from its parts, down to milliseconds.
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
    QVariant value;
    try {
        value = FieldValueFromText(text, FieldTextFormat(*this));
    } catch (const EConvertError &error) {
        throw EConvertError(FieldMessages::Refused(*this, error.Message()));
    }
    SetValue(value);
}

QVariant TField::OldValue() const
{
    return CheckedDataSet().GetOldValue(column_);
}

QVariant TField::NewValue() const
{
    return CheckedDataSet().GetNewValue(column_);
}

void TField::SetNewValue(const QVariant &value)
{
    CheckedDataSet().SetNewValue(column_, value);
}

QVariant TField::CurValue() const
{
    return CheckedDataSet().GetCurValue(column_);
}

void TField::Validate() const
{
    if (Calculated())
        return;
    const QVariant value = Value();
    if (VarIsNull(value)) {
        if (required_)
            throw EDatabaseError(FieldMessages::Required(*this));
        return;
    }
    if (BaseFieldType(DataType()) == ftString && size_ > 0) {
        // Sizes count characters, as the engines do, not UTF-16 units.
        const qsizetype length = value.toString().toUcs4().size();
        // Two letters and one emoji outside the basic plane count as 3 here, though they take 4
        // UTF-16 units, so they fit Size 3.
        if (length > size_)
            throw EDatabaseError(FieldMessages::TooLong(*this, length));
    }
}

} // namespace zel
