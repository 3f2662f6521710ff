/*
 * Ties an item to its collection: constructor, destructor and explicit moves all go through
 * SetCollection, so the list and the item's pointer change together.
 */
#include <zel/platform/core/TCollectionItem.h>

#include <zel/platform/core/Exceptions.h>
#include <zel/platform/core/TCollection.h>
#include <zel/platform/core/private/PropertyInfo.h>

namespace zel {

TCollectionItem::TCollectionItem(TCollection *Collection)
{
    SetCollection(Collection);
}

TCollectionItem::~TCollectionItem()
{
    SetCollection(nullptr);
}

void TCollectionItem::SetCollection(TCollection *collection)
{
    if (collection == collection_)
        return;
    // Leaving comes first because RemoveItem nulls collection_, which InsertItem then sets. A move
    // appends the item and gives it a new id.
    if (collection_ != nullptr)
        collection_->RemoveItem(this);
    if (collection != nullptr)
        collection->InsertItem(this, collection->Count());
}

int TCollectionItem::Index() const
{
    return collection_ ? int(collection_->items_.indexOf(const_cast<TCollectionItem *>(this))) : -1;
}

void TCollectionItem::Assign(const TPersistent *source)
{
    // The classes must match exactly; a subclass also goes to the base implementation.
    if (source == nullptr || source->metaObject() != metaObject()) {
        TPersistent::Assign(source);
        return;
    }
    for (const QMetaProperty &property : PublishedProperties(*metaObject()))
        if (property.isWritable())
            property.write(this, property.read(source));
}

} // namespace zel
