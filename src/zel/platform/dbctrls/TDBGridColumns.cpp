/*
 * Gives typed access to the grid's columns and passes their changes on through one callback, which
 * may be unset.
 */
#include <zel/platform/dbctrls/TDBGridColumns.h>

namespace zel {

TDBGridColumns::TDBGridColumns(QObject *parent)
    : TCollection(TDBGridColumn::staticMetaObject, parent)
{}

TDBGridColumn *TDBGridColumns::Items(int index) const
{
    return static_cast<TDBGridColumn *>(TCollection::Items(index));
}

TDBGridColumn *TDBGridColumns::Add()
{
    // The cast holds because the constructor names TDBGridColumn as the item class.
    auto *column = static_cast<TDBGridColumn *>(TCollection::Add());
    Changed();
    return column;
}

void TDBGridColumns::Changed()
{
    if (OnChange)
        OnChange();
}

} // namespace zel
