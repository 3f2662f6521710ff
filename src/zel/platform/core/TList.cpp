/*
 * Stores the pointers and reports each change to the virtual Notify, through which a subclass can
 * count or free its items. Notify runs after the storage has changed, so an override sees the list
 * without the occurrence that left.
 */
#include <zel/platform/core/TList.h>

#include <zel/platform/core/Exceptions.h>

namespace zel {

void TList::CheckIndex(int index, int limit) const
{
    if (index < 0 || index > limit)
        throw EListError(QStringLiteral("List index out of bounds (%1)").arg(index));
}

void *TList::Items(int index) const
{
    CheckIndex(index, Count() - 1);
    return items_[index];
}

void TList::SetItems(int index, void *item)
{
    CheckIndex(index, Count() - 1);
    void *old = items_[index];
    // Without this, an owning subclass would free an item that stays in the list.
    if (old == item)
        return;
    items_[index] = item;
    Notify(old, TListNotification::lnDeleted);
    Notify(item, TListNotification::lnAdded);
}

int TList::Add(void *item)
{
    items_.append(item);
    Notify(item, TListNotification::lnAdded);
    return Count() - 1;
}

void TList::Insert(int index, void *item)
{
    // The limit is Count() itself, so inserting just behind the last item is allowed.
    CheckIndex(index, Count());
    items_.insert(index, item);
    Notify(item, TListNotification::lnAdded);
}

void TList::Delete(int index)
{
    CheckIndex(index, Count() - 1);
    void *item = items_.takeAt(index);
    Notify(item, TListNotification::lnDeleted);
}

int TList::Remove(void *item)
{
    const int index = IndexOf(item);
    if (index >= 0)
        Delete(index);
    return index;
}

void TList::Clear()
{
    // Count is read anew each round, since Notify may itself remove items.
    while (!items_.isEmpty())
        Delete(Count() - 1);
}

void TList::Notify(void *, TListNotification) {}

} // namespace zel
