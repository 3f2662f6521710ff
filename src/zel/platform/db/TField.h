#pragma once

#include <zel/platform/core/DateTime.h>
#include <zel/platform/core/TComponent.h>
#include <zel/platform/db/TFieldDef.h>

#include <QString>
#include <QVariant>

namespace zel {

class TDataSet;

// One column of a dataset, read and written on the dataset's current record. A dataset without
// persistent fields makes one of the class that fits each column when it opens, and frees them
// when it closes. Persistent fields are declared inside their dataset in a description (owned by
// the form, the dataset their parent) or made in code with SetDataSet; the dataset then shows
// only them, bound to the columns of their FieldName as it opens.
class TField : public TComponent
{
    Q_OBJECT
    Q_PROPERTY(QString FieldName READ FieldName WRITE SetFieldName)
    Q_PROPERTY(zel::DB::TFieldKind FieldKind READ FieldKind WRITE SetFieldKind)
    Q_CLASSINFO("default:FieldKind", "fkData")
    Q_PROPERTY(QString DisplayLabel READ DisplayLabel WRITE SetDisplayLabel)
    Q_CLASSINFO("stored:DisplayLabel", "IsDisplayLabelStored")
    Q_PROPERTY(qint32 DisplayWidth READ DisplayWidth WRITE SetDisplayWidth)
    Q_CLASSINFO("stored:DisplayWidth", "IsDisplayWidthStored")
    Q_PROPERTY(zel::DB::TAlignment Alignment READ Alignment WRITE SetAlignment)
    Q_CLASSINFO("default:Alignment", "taLeftJustify")
    Q_PROPERTY(zel::DB::TProviderFlags ProviderFlags READ ProviderFlags WRITE SetProviderFlags)
    Q_CLASSINFO("default:ProviderFlags", "[pfInUpdate, pfInWhere]")
    Q_PROPERTY(bool ReadOnly READ ReadOnly WRITE SetReadOnly)
    Q_CLASSINFO("default:ReadOnly", "False")
    Q_PROPERTY(bool Required READ Required WRITE SetRequired)
    Q_CLASSINFO("default:Required", "False")
    Q_PROPERTY(bool Visible READ Visible WRITE SetVisible)
    Q_CLASSINFO("default:Visible", "True")

public:
    Q_INVOKABLE explicit TField(zel::TComponent *AOwner);
    ~TField() override;

    TDataSet *DataSet() const { return dataSet_; }
    // Makes the field a persistent field of dataSet, after its others; raises EDatabaseError
    // while dataSet is open.
    void SetDataSet(TDataSet *dataSet);

    const QString &FieldName() const { return fieldName_; }
    void SetFieldName(const QString &name);
    // A calculated field reads no column: its dataset's OnCalcFields gives its value, for each
    // record, from the other fields; nothing else may write it, and it is never stored.
    TFieldKind FieldKind() const { return fieldKind_; }
    void SetFieldKind(TFieldKind kind);
    bool Calculated() const { return fieldKind_ == fkCalculated; }
    // The name a user reads: as set, else the FieldName.
    const QString &DisplayLabel() const;
    void SetDisplayLabel(const QString &label) { displayLabel_ = label; }
    // Characters the value is shown in: as set, else the Size of a text or 10.
    qint32 DisplayWidth() const;
    void SetDisplayWidth(qint32 width) { displayWidth_ = width; }
    DB::TAlignment Alignment() const { return alignment_; }
    void SetAlignment(DB::TAlignment alignment) { alignment_ = alignment; }
    TProviderFlags ProviderFlags() const { return def_.ProviderFlags(); }
    void SetProviderFlags(TProviderFlags flags);
    // A read-only field refuses writes; a required one refuses to be posted without a value.
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool readOnly) { readOnly_ = readOnly; }
    bool Required() const { return required_; }
    void SetRequired(bool required) { required_ = required; }
    // A grid without columns leaves out a field that is not visible.
    bool Visible() const { return visible_; }
    void SetVisible(bool visible) { visible_ = visible; }

    TFieldType DataType() const { return def_.DataType(); }
    // Characters of a text, the digits after the point of a decimal; 0 when unlimited or none.
    int Size() const { return size_; }
    void SetSize(int size) { size_ = size; }
    // The position in the dataset's field list, from 0.
    int Index() const { return index_; }
    // The column of the dataset's records that the field reads, from 1; 0 while it is not bound.
    int FieldNo() const { return column_ + 1; }
    // The table the column comes from, empty for an expression.
    const QString &Origin() const { return def_.Origin(); }
    // The column as the dataset read it; before opening, the field's own name and type.
    const TFieldDef &Def() const { return def_; }
    // How the value shows, and how it reads while it is edited; empty for the usual forms.
    virtual QString DisplayFormat() const { return {}; }
    virtual QString EditFormat() const { return {}; }
    // An amount of money, shown in euros with its cents unless a DisplayFormat says otherwise.
    virtual bool IsCurrency() const { return false; }
    // True when the field's class can hold the values of a column of type.
    virtual bool CanRead(TFieldType columnType) const;

    // Null is QVariant(); writing needs the dataset in edit or insert state and the field not
    // read-only.
    QVariant Value() const;
    void SetValue(const QVariant &value);
    bool IsNull() const;
    void Clear() { SetValue(QVariant()); }

    // The conversions read Null as 0, False, empty text or day 0; they raise EConvertError when
    // the value cannot convert (text that is not of the field's type, with a message naming the
    // field by its label).
    QString AsString() const;
    void SetAsString(const QString &value);
    qint32 AsInteger() const;
    void SetAsInteger(qint32 value) { SetValue(value); }
    qint64 AsLargeInt() const;
    void SetAsLargeInt(qint64 value) { SetValue(qlonglong(value)); }
    double AsFloat() const;
    void SetAsFloat(double value) { SetValue(value); }
    bool AsBoolean() const;
    void SetAsBoolean(bool value) { SetValue(value); }
    TDateTime AsDateTime() const;
    void SetAsDateTime(TDateTime value);

    // The value as shown, as edited, and typed text read back into it (FieldText.h).
    QString DisplayText() const;
    QString Text() const;
    void SetText(const QString &text);

    // The value the record had when it was read from the database.
    QVariant OldValue() const;
    // While a reconcile error is handled: the value to write, which the handler may correct.
    // Otherwise the current value.
    QVariant NewValue() const;
    void SetNewValue(const QVariant &value);
    // While a reconcile error is handled: the value in the database now; otherwise Null.
    QVariant CurValue() const;

    // Raises EDatabaseError when the value may not be posted: a required field without one, a
    // text longer than Size.
    virtual void Validate() const;

    bool HasParent() const override { return true; }
    TComponent *GetParentComponent() const override;
    void SetParentComponent(TComponent *parent) override;

    Q_INVOKABLE bool IsDisplayLabelStored() const { return !displayLabel_.isEmpty(); }
    Q_INVOKABLE bool IsDisplayWidthStored() const { return displayWidth_ > 0; }

protected:
    TField(TComponent *AOwner, TFieldType dataType);
    // Takes the digits of a decimal column that the field does not declare.
    virtual void BindDecimals(TFieldDef &column) {}

private:
    friend class TDataSet;
    friend class TFields;
    // Reads column of the dataset's records from now on; automatic fields take its name and size.
    void Bind(const TFieldDef &column, int index, bool automatic);
    // A calculated field, of its own name and class's type.
    void BindCalculated();
    void Unbind();
    // Rows read later widened the column.
    void Retype(TFieldType type) { def_.SetDataType(type); }
    TDataSet &CheckedDataSet() const;

    TDataSet *dataSet_ = nullptr;
    TFieldDef def_;
    TFieldType classType_;
    QString fieldName_;
    QString displayLabel_;
    TFieldKind fieldKind_ = fkData;
    qint32 displayWidth_ = 0;
    DB::TAlignment alignment_ = DB::taLeftJustify;
    bool providerFlagsSet_ = false;
    // Made by the dataset for a column, rather than declared.
    bool automatic_ = false;
    bool readOnly_ = false;
    bool required_ = false;
    bool visible_ = true;
    int size_ = 0;
    int index_ = -1;
    int column_ = -1;
};

} // namespace zel
