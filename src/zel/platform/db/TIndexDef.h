#pragma once

#include <zel/platform/core/TCollectionItem.h>
#include <zel/platform/db/DBEnums.h>

namespace zel {

// A named order of a client dataset's records: Fields and DescFields are field names separated
// by ';'. ixDescending reverses every field, DescFields only those named; ixCaseInsensitive
// compares text ignoring letter case.
class TIndexDef : public TCollectionItem
{
    Q_OBJECT
    Q_PROPERTY(QString Name READ Name WRITE SetName)
    Q_PROPERTY(QString Fields READ Fields WRITE SetFields)
    Q_PROPERTY(QString DescFields READ DescFields WRITE SetDescFields)
    Q_PROPERTY(zel::DB::TIndexOptions Options READ Options WRITE SetOptions)
    Q_CLASSINFO("default:Options", "[]")

public:
    Q_INVOKABLE explicit TIndexDef(zel::TCollection *Collection);

    const QString &Name() const { return name_; }
    void SetName(const QString &name) { name_ = name; }
    const QString &Fields() const { return fields_; }
    void SetFields(const QString &fields) { fields_ = fields; }
    const QString &DescFields() const { return descFields_; }
    void SetDescFields(const QString &fields) { descFields_ = fields; }
    TIndexOptions Options() const { return options_; }
    void SetOptions(TIndexOptions options) { options_ = options; }

private:
    QString name_;
    QString fields_;
    QString descFields_;
    TIndexOptions options_;
};

} // namespace zel
