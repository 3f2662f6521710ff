#pragma once

#include <zel/platform/core/TPersistent.h>

namespace zel {

class TCollection;

// One item of a TCollection; subclasses publish the item's properties and declare a
// Q_INVOKABLE constructor taking the collection.
class TCollectionItem : public TPersistent
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit TCollectionItem(zel::TCollection *Collection);
    ~TCollectionItem() override;

    TCollection *Collection() const { return collection_; }
    void SetCollection(TCollection *collection);
    int Index() const;
    int ID() const { return id_; }

    // Copies the published properties of an item of the same class.
    void Assign(const TPersistent *source) override;

private:
    friend class TCollection;
    TCollection *collection_ = nullptr;
    int id_ = 0;
};

} // namespace zel
