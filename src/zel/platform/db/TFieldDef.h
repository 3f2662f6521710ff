#pragma once

#include <zel/platform/db/DBEnums.h>

#include <QString>

namespace zel {

// What a dataset knows of a column before it makes its field: name, type, the table it comes
// from (empty for an expression) and what the provider may do with it.
class TFieldDef
{
public:
    TFieldDef(const QString &name, TFieldType dataType, int size = 0, const QString &origin = {})
        : name_(name)
        , dataType_(dataType)
        , size_(size)
        , origin_(origin)
    {}

    const QString &Name() const { return name_; }
    TFieldType DataType() const { return dataType_; }
    void SetDataType(TFieldType dataType) { dataType_ = dataType; }
    // Characters of a text column, 0 when the database gives no limit.
    int Size() const { return size_; }
    const QString &Origin() const { return origin_; }
    // Of a decimal column: its digits in all and after the point; 0 when unknown or not one.
    int Precision() const { return precision_; }
    int Scale() const { return scale_; }
    void SetDecimals(int precision, int scale)
    {
        precision_ = precision;
        scale_ = scale;
    }
    TProviderFlags ProviderFlags() const { return providerFlags_; }
    void SetProviderFlags(TProviderFlags flags) { providerFlags_ = flags; }

private:
    QString name_;
    TFieldType dataType_;
    int size_;
    QString origin_;
    int precision_ = 0;
    int scale_ = 0;
    TProviderFlags providerFlags_ = TProviderFlags(pfInUpdate) | pfInWhere;
};

} // namespace zel
