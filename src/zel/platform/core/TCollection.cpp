/*
 * Implements a list that owns its items, where membership follows from the items' own lifetime.
 * Creating an item with the collection as argument enters it through SetCollection and InsertItem,
 * and deleting it takes it out through RemoveItem, so the code here creates or deletes items and
 * lets them update the list.
 */
#include <zel/platform/core/TCollection.h>

#include <zel/platform/core/Exceptions.h>
#include <zel/platform/core/TCollectionItem.h>

#include <QMetaMethod>

namespace zel {

TCollection::TCollection(const QMetaObject &itemClass, QObject *parent)
    : TPersistent(parent)
    , itemClass_(itemClass)
{}

TCollection::~TCollection()
{
    Clear();
}

TCollectionItem *TCollection::Items(int index) const
{
    if (index < 0 || index >= items_.size())
        throw EListError(QStringLiteral("Collection index out of bounds (%1)").arg(index));
    return items_[index];
}

TCollectionItem *TCollection::Add()
{
    for (int i = 0; i < itemClass_.constructorCount(); ++i) {
        const QMetaMethod constructor = itemClass_.constructor(i);
        if (constructor.parameterCount() != 1)
            continue;
        QObject *created = nullptr;
        TCollection *self = this;
        // Qt's metacall convention: slot 0 receives the new object, and slot 1 holds the address
        // of the constructor's argument.
        void *arguments[] = {&created, &self};
        itemClass_.static_metacall(QMetaObject::CreateInstance, i, arguments);
        return static_cast<TCollectionItem *>(created);
    }
    throw EFilerError(QStringLiteral("Item class %1 has no constructor taking its collection")
                          .arg(StreamClassName(itemClass_)));
}

TCollectionItem *TCollection::Insert(int index)
{
    TCollectionItem *item = Add();
    // Add left the new item at the end, so it is taken off there and put in place. With three
    // items before the call, Insert(10) is clamped to 3 and Insert(-1) to 0.
    items_.removeLast();
    items_.insert(qBound(0, index, int(items_.size())), item);
    return item;
}

void TCollection::Delete(int index)
{
    delete Items(index);
}

void TCollection::Clear()
{
    // The item's destructor removes it from items_, which is what ends this loop.
    while (!items_.isEmpty())
        delete items_.last();
}

void TCollection::Assign(const TPersistent *source)
{
    const auto *other = qobject_cast<const TCollection *>(source);
    if (other == nullptr) {
        TPersistent::Assign(source);
        return;
    }
    Clear();
    for (const TCollectionItem *item : other->items_)
        Add()->Assign(item);
}

void TCollection::InsertItem(TCollectionItem *item, int index)
{
    items_.insert(index, item);
    item->collection_ = this;
    // Ids are not reused: after items 0, 1 and 2, deleting 2 and adding again gives 3.
    item->id_ = nextId_++;
}

void TCollection::RemoveItem(TCollectionItem *item)
{
    // Clear frees from the end: searching from there keeps freeing a large collection linear.
    const qsizetype index = items_.lastIndexOf(item);
    if (index >= 0)
        items_.removeAt(index);
    item->collection_ = nullptr;
}

} // namespace zel
