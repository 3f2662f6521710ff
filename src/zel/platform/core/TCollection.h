/*
 * Declares a collection that creates items from a runtime class description and deletes them with
 * itself.
 */
#pragma once

#include <zel/platform/core/TPersistent.h>

#include <QList>

namespace zel {

class TCollectionItem;

// An owned, ordered list of items of one class, stored as a collection value.
class TCollection : public TPersistent
{
    Q_OBJECT

public:
    explicit TCollection(const QMetaObject &itemClass, QObject *parent = nullptr);
    ~TCollection() override;

    const QMetaObject &ItemClass() const { return itemClass_; }
    int Count() const { return int(items_.size()); }
    TCollectionItem *Items(int index) const;
    TCollectionItem *Add();
    TCollectionItem *Insert(int index);
    void Delete(int index);
    void Clear();

    void Assign(const TPersistent *source) override;

private:
    friend class TCollectionItem;
    // Called from TCollectionItem::SetCollection, which keeps the list and the item's back pointer
    // in step.
    void InsertItem(TCollectionItem *item, int index);
    void RemoveItem(TCollectionItem *item);

    // Held by reference, so the meta-object must outlive the collection.
    const QMetaObject &itemClass_;
    QList<TCollectionItem *> items_;
    // Grows with each insertion; Clear does not reset it.
    int nextId_ = 0;
};

} // namespace zel
