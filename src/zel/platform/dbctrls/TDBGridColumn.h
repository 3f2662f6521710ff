#pragma once

#include <zel/platform/dbctrls/TColumnTitle.h>

#include <zel/platform/core/TCollectionItem.h>

namespace zel {

// One column of a data grid: the field it shows, its heading, its width in pixels and whether the
// user may edit it. A column with a ValueChecked shows its field as a check box, checked when the
// field's text is that value (in any case), and writes ValueChecked or ValueUnchecked when the user
// toggles it. (The record store's TColumn has the classic name of this class.)
class TDBGridColumn : public TCollectionItem
{
    Q_OBJECT
    Q_PROPERTY(QString FieldName READ FieldName WRITE SetFieldName)
    Q_PROPERTY(bool ReadOnly READ ReadOnly WRITE SetReadOnly)
    Q_CLASSINFO("default:ReadOnly", "False")
    Q_PROPERTY(zel::TColumnTitle *Title READ Title WRITE SetTitle)
    Q_PROPERTY(qint32 Width READ Width WRITE SetWidth)
    Q_CLASSINFO("default:Width", "64")
    Q_PROPERTY(bool Visible READ Visible WRITE SetVisible)
    Q_CLASSINFO("default:Visible", "True")
    Q_PROPERTY(QString ValueChecked READ ValueChecked WRITE SetValueChecked)
    Q_PROPERTY(QString ValueUnchecked READ ValueUnchecked WRITE SetValueUnchecked)

public:
    Q_INVOKABLE explicit TDBGridColumn(zel::TCollection *Collection);

    const QString &FieldName() const { return fieldName_; }
    void SetFieldName(const QString &fieldName);
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool readOnly);
    TColumnTitle *Title() const { return title_; }
    void SetTitle(const TColumnTitle *title) { title_->Assign(title); }
    qint32 Width() const { return width_; }
    void SetWidth(qint32 width);
    bool Visible() const { return visible_; }
    void SetVisible(bool visible);
    const QString &ValueChecked() const { return valueChecked_; }
    void SetValueChecked(const QString &value);
    const QString &ValueUnchecked() const { return valueUnchecked_; }
    void SetValueUnchecked(const QString &value);

private:
    void Changed();

    QString fieldName_;
    bool readOnly_ = false;
    TColumnTitle *title_;
    qint32 width_ = 64;
    bool visible_ = true;
    QString valueChecked_;
    QString valueUnchecked_;
};

} // namespace zel
