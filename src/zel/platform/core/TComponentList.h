#pragma once

#include <zel/platform/core/TList.h>

#include <QHash>
#include <memory>

namespace zel {

class TComponent;

// A list of components that forgets a member as soon as that member is freed elsewhere. An
// owning list frees a member when it is deleted from the list, and frees all of its members,
// last to first, when the list itself is freed.
class TComponentList : public TList
{
public:
    explicit TComponentList(bool ownsObjects = true);
    ~TComponentList() override;
    TComponentList(const TComponentList &) = delete;
    TComponentList &operator=(const TComponentList &) = delete;

    bool OwnsObjects() const { return ownsObjects_; }
    void SetOwnsObjects(bool owns) { ownsObjects_ = owns; }

    TComponent *Items(int index) const { return static_cast<TComponent *>(TList::Items(index)); }
    int Add(TComponent *component) { return TList::Add(component); }
    int Remove(TComponent *component) { return TList::Remove(component); }
    int IndexOf(TComponent *component) const { return TList::IndexOf(component); }
    // Takes component out of the list without freeing it.
    TComponent *Extract(TComponent *component);

protected:
    void Notify(void *item, TListNotification action) override;

private:
    class Nexus;
    void Forget(TComponent *component);

    bool ownsObjects_;
    bool extracting_ = false;
    QHash<TComponent *, int> occurrences_; // how often each member stands in the list
    std::unique_ptr<Nexus> nexus_;
};

} // namespace zel
