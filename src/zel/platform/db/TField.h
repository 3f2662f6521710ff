#pragma once

#include <zel/platform/core/DateTime.h>
#include <zel/platform/db/TFieldDef.h>

#include <QString>
#include <QVariant>

namespace zel {

class TDataSet;

// One column of a dataset, read and written on the dataset's current record. A dataset makes its
// fields when it opens and frees them when it closes.
class TField
{
public:
    TField(TDataSet *dataSet, const TFieldDef &def, int index);
    TField(const TField &) = delete;
    TField &operator=(const TField &) = delete;
    virtual ~TField() = default;

    TDataSet *DataSet() const { return dataSet_; }
    const QString &FieldName() const { return def_.Name(); }
    TFieldType DataType() const { return def_.DataType(); }
    int Size() const { return def_.Size(); }
    // The position in the dataset's field list, from 0.
    int Index() const { return index_; }
    // The table the column comes from, empty for an expression.
    const QString &Origin() const { return def_.Origin(); }
    TProviderFlags ProviderFlags() const { return def_.ProviderFlags(); }
    void SetProviderFlags(TProviderFlags flags) { def_.SetProviderFlags(flags); }
    const TFieldDef &Def() const { return def_; }
    // How the value shows, and how it reads while it is edited; empty for the usual forms.
    virtual QString DisplayFormat() const { return {}; }
    virtual QString EditFormat() const { return {}; }

    // Null is QVariant(); writing needs the dataset in edit or insert state.
    QVariant Value() const;
    void SetValue(const QVariant &value);
    bool IsNull() const;
    void Clear() { SetValue(QVariant()); }

    // The conversions read Null as 0, False, empty text or day 0; they raise EConvertError when
    // the value cannot convert.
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

private:
    friend class TDataSet;
    // Rows read later widened the column.
    void Retype(TFieldType type) { def_.SetDataType(type); }

    TDataSet *dataSet_;
    TFieldDef def_;
    int index_;
};

} // namespace zel
