/*
 * Keeps a count per component beside the pointer list, so a component that stands in the list
 * several times is watched once and, in an owning list, freed only when its last occurrence
 * leaves. Additions and removals made by TList arrive in Notify, which updates the count. A
 * component freed elsewhere arrives through the nexus in Forget, which removes it by the same
 * path.
 */
#include <zel/platform/core/TComponentList.h>

#include <zel/platform/core/TComponent.h>

namespace zel {

// Receives the free notifications of the members on the list's behalf.
class TComponentList::Nexus : public TComponent
{
public:
    explicit Nexus(TComponentList &list)
        : TComponent(nullptr)
        , list_(list)
    {}

    void Notification(TComponent *component, TOperation operation) override
    {
        if (operation == TOperation::opRemove)
            list_.Forget(component);
        TComponent::Notification(component, operation);
    }

private:
    TComponentList &list_;
};

TComponentList::TComponentList(bool ownsObjects)
    : ownsObjects_(ownsObjects)
    , nexus_(std::make_unique<Nexus>(*this))
{}

TComponentList::~TComponentList()
{
    // Has to happen here: in the base destructor Notify would no longer dispatch to this class,
    // and the nexus would be gone.
    Clear();
}

TComponent *TComponentList::Extract(TComponent *component)
{
    const int index = IndexOf(component);
    if (index < 0)
        return nullptr;
    // Keeps Notify from freeing the component the caller is about to receive.
    extracting_ = true;
    Delete(index);
    extracting_ = false;
    return component;
}

void TComponentList::Notify(void *item, TListNotification action)
{
    auto *component = static_cast<TComponent *>(item);
    if (component == nullptr)
        return;
    if (action == TListNotification::lnAdded) {
        if (occurrences_[component]++ == 0)
            nexus_->FreeNotification(component);
        return;
    }
    // A component added twice has count 2; the first removal leaves 1 and stops here.
    if (--occurrences_[component] > 0)
        return;
    // Dropped before the delete below, so a Forget for this component would find no entry.
    occurrences_.remove(component);
    nexus_->RemoveFreeNotification(component);
    if (action == TListNotification::lnDeleted && ownsObjects_ && !extracting_)
        delete component;
}

void TComponentList::Forget(TComponent *component)
{
    // The member is being freed: drop every occurrence without freeing it again.
    if (!occurrences_.contains(component))
        return;
    extracting_ = true;
    int index;
    while ((index = IndexOf(component)) >= 0)
        Delete(index);
    extracting_ = false;
}

} // namespace zel
