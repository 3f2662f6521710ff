/*
 * Reads and edits the lines of a combo box or checked list directly in the widget, with no second
 * copy to keep in step. Count asks the widget each time, so the range tests of the other methods
 * also see changes made to the widget from elsewhere.
 */
#include <zel/platform/ui/private/WidgetStrings.h>

#include <QComboBox>
#include <QListWidget>

namespace zel {

int TComboBoxStrings::Count() const
{
    return box_->count();
}

QString TComboBoxStrings::Get(int index) const
{
    if (index < 0 || index >= Count())
        IndexError(index);
    return box_->itemText(index);
}

void TComboBoxStrings::Put(int index, const QString &value)
{
    if (index < 0 || index >= Count())
        IndexError(index);
    box_->setItemText(index, value);
}

void TComboBoxStrings::Insert(int index, const QString &value)
{
    // Count itself is a valid position here: with 3 lines, index 3 appends a fourth.
    if (index < 0 || index > Count())
        IndexError(index);
    box_->insertItem(index, value);
}

void TComboBoxStrings::Delete(int index)
{
    if (index < 0 || index >= Count())
        IndexError(index);
    box_->removeItem(index);
}

void TComboBoxStrings::Clear()
{
    box_->clear();
}

int TCheckListStrings::Count() const
{
    return list_->count();
}

QString TCheckListStrings::Get(int index) const
{
    if (index < 0 || index >= Count())
        IndexError(index);
    return list_->item(index)->text();
}

void TCheckListStrings::Put(int index, const QString &value)
{
    if (index < 0 || index >= Count())
        IndexError(index);
    list_->item(index)->setText(value);
}

void TCheckListStrings::Insert(int index, const QString &value)
{
    if (index < 0 || index > Count())
        IndexError(index);
    // The item is filled in before it joins the list, so these settings emit no itemChanged.
    auto *item = new QListWidgetItem(value);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
    item->setCheckState(Qt::Unchecked);
    item->setData(CheckedRole, false);
    list_->insertItem(index, item);
}

void TCheckListStrings::Delete(int index)
{
    if (index < 0 || index >= Count())
        IndexError(index);
    // takeItem gives up ownership of the item, which would leak without the delete.
    delete list_->takeItem(index);
}

void TCheckListStrings::Clear()
{
    list_->clear();
}

} // namespace zel
