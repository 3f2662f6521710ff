/*
 * Holds components in a TComponentList and streams them as whole images, one after another, with
 * no number of their own in front. The count property carries that number, so it has to be set
 * before ListCompo is read.
 */
#include <zel/tools/KQListComponents.h>

#include <zel/platform/core/Exceptions.h>
#include <zel/platform/core/TFiler.h>
#include <zel/platform/core/TStream.h>

namespace zel {

KQListComponents::KQListComponents(TComponent *AOwner)
    : KQListComponents(AOwner, true)
{}

KQListComponents::KQListComponents(TComponent *AOwner, bool ownsObject)
    : TComponent(AOwner)
    , ownsObject_(ownsObject)
{
    if (!list_)
        list_ = std::make_unique<TComponentList>(ownsObject);
}

KQListComponents::~KQListComponents()
{
    list_.reset();
}

qint32 KQListComponents::count() const
{
    // A member freed elsewhere has left the list; a stored description announces the images it
    // really holds, so it loads back with count and members in agreement.
    if (ComponentState().testFlag(csWriting))
        return ListCount();
    // With two members added and one of them freed elsewhere, this gives 2, while the branch above
    // writes 1.
    return count_;
}

TComponent *KQListComponents::Items(int index) const
{
    if (!list_)
        throw EListError(QStringLiteral("List index out of bounds (%1)").arg(index));
    return list_->Items(index);
}

int KQListComponents::Add(TComponent *component)
{
    if (component == nullptr)
        throw EListError(QStringLiteral("Cannot add a null component to %1").arg(Name()));
    const int index = list_->Add(component);
    // Counted only after the list took the component, so an Add that raises leaves count_ as it
    // was.
    ++count_;
    return index;
}

void KQListComponents::DefineProperties(TFiler &filer)
{
    TComponent::DefineProperties(filer);
    // The final true has ListCompo written even for an empty list, which then holds no image.
    filer.DefineBinaryProperty(
        QStringLiteral("ListCompo"), [this](TStream &stream) { ReadListCompo(stream); },
        [this](TStream &stream) { WriteListCompo(stream); }, true);
}

void KQListComponents::ReadListCompo(TStream &stream)
{
    if (!list_)
        list_ = std::make_unique<TComponentList>(ownsObject_);
    // The images go straight into list_ because count_ already includes them. Going through Add
    // would raise count_, the bound of this loop, on every turn, and i would never reach it.
    for (qint32 i = 0; i < count_; ++i)
        list_->Add(stream.ReadComponent(nullptr));
}

void KQListComponents::WriteListCompo(TStream &stream) const
{
    for (int i = 0; i < list_->Count(); ++i)
        stream.WriteComponent(list_->Items(i));
}

} // namespace zel
