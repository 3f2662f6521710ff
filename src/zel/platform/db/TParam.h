#pragma once

#include <zel/platform/core/TCollectionItem.h>
#include <zel/platform/db/DBEnums.h>

#include <QVariant>

namespace zel {

// A named value sent with a command. Its type follows the value it is given while it is
// ftUnknown.
class TParam : public TCollectionItem
{
    Q_OBJECT
    Q_PROPERTY(QString Name READ Name WRITE SetName)
    Q_PROPERTY(zel::DB::TFieldType DataType READ DataType WRITE SetDataType)
    Q_CLASSINFO("default:DataType", "ftUnknown")

public:
    Q_INVOKABLE explicit TParam(zel::TCollection *Collection);

    const QString &Name() const { return name_; }
    void SetName(const QString &name) { name_ = name; }
    TFieldType DataType() const { return dataType_; }
    // Converts a value already set; raises EConvertError when it does not fit.
    void SetDataType(TFieldType dataType);

    // Null is QVariant().
    const QVariant &Value() const { return value_; }
    void SetValue(const QVariant &value);
    bool IsNull() const;
    void Clear() { value_ = QVariant(); }
    QString AsString() const;
    void SetAsString(const QString &value) { SetValue(value); }
    qint32 AsInteger() const;
    void SetAsInteger(qint32 value) { SetValue(value); }

    void Assign(const TPersistent *source) override;

private:
    QString name_;
    TFieldType dataType_ = ftUnknown;
    QVariant value_;
};

} // namespace zel
