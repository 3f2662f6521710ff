/*
 * Holds the settings of one grid column and reports each change made through its setters or its
 * title to the owning collection, from where the grid can link its columns again.
 */
#include <zel/platform/dbctrls/TDBGridColumn.h>

#include <zel/platform/dbctrls/TDBGridColumns.h>

namespace zel {

TDBGridColumn::TDBGridColumn(TCollection *Collection)
    : TCollectionItem(Collection)
    , title_(new TColumnTitle(this))
{
    title_->OnChange = [this] { Changed(); };
}

void TDBGridColumn::Changed()
{
    // The cast gives null without a collection or with one of another type, and the change then
    // goes unreported.
    if (auto *columns = qobject_cast<TDBGridColumns *>(Collection()))
        columns->Changed();
}

void TDBGridColumn::SetFieldName(const QString &fieldName)
{
    fieldName_ = fieldName;
    Changed();
}

void TDBGridColumn::SetReadOnly(bool readOnly)
{
    readOnly_ = readOnly;
    Changed();
}

void TDBGridColumn::SetWidth(qint32 width)
{
    width_ = width;
    Changed();
}

void TDBGridColumn::SetVisible(bool visible)
{
    visible_ = visible;
    Changed();
}

void TDBGridColumn::SetValueChecked(const QString &value)
{
    valueChecked_ = value;
    Changed();
}

void TDBGridColumn::SetValueUnchecked(const QString &value)
{
    valueUnchecked_ = value;
    Changed();
}

} // namespace zel
