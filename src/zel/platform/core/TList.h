#pragma once

#include <QList>

namespace zel {

// An ordered list of untyped pointers; indexes are checked and raise EListError.
class TList
{
public:
    virtual ~TList() = default;

    int Count() const { return int(items_.size()); }
    void *Items(int index) const;
    void SetItems(int index, void *item);
    int Add(void *item);
    void Insert(int index, void *item);
    void Delete(int index);
    // Removes the first occurrence of item; returns its index, or -1.
    int Remove(void *item);
    int IndexOf(void *item) const { return int(items_.indexOf(item)); }
    void *First() const { return Items(0); }
    void *Last() const { return Items(Count() - 1); }
    virtual void Clear();

protected:
    enum class TListNotification { lnAdded, lnExtracted, lnDeleted };
    // Called after an item entered and before one left; lets subclasses own their items.
    virtual void Notify(void *item, TListNotification action);

private:
    void CheckIndex(int index, int limit) const;
    QList<void *> items_;
};

} // namespace zel
