/*
 * Implements the ownership tree of components and the bookkeeping around it. An owner keeps its
 * components in an ordered list and in a hash by lower-case name, and may have a published field
 * pointing at each; insertion, removal and renaming update all three together. Removal is
 * announced through Notification, to the owner and its components as well as to components linked
 * by FreeNotification, so that they can drop their pointers.
 */
#include <zel/platform/core/TComponent.h>

#include <zel/platform/core/ClassRegistry.h>
#include <zel/platform/core/Exceptions.h>
#include <zel/platform/core/TReader.h>
#include <zel/platform/core/TWriter.h>
#include <zel/platform/core/private/PropertyInfo.h>

namespace zel {

TComponent::TComponent(TComponent *AOwner)
{
    if (AOwner != nullptr)
        AOwner->InsertComponent(this);
}

TComponent::~TComponent()
{
    state_ |= csDestroying;
    // Those that asked to be told forget this component before it goes.
    while (!freeNotifies_.isEmpty()) {
        // The set is read afresh each round because a handler may change it. Both sides are
        // unlinked before the call, so the loop advances even if an override of Notification does
        // not call the base.
        TComponent *other = *freeNotifies_.cbegin();
        freeNotifies_.remove(other);
        other->freeNotifies_.remove(this);
        other->Notification(this, TOperation::opRemove);
    }
    DestroyComponents();
    // Null when the owner is itself destroying its components, since DestroyComponents clears it
    // first.
    if (owner_ != nullptr)
        owner_->RemoveComponent(this);
}

void TComponent::DestroyComponents()
{
    // The owner is going: its components leave without telling their siblings.
    while (!components_.isEmpty()) {
        TComponent *component = components_.takeLast();
        componentsByName_.remove(component->name_.toLower());
        // SetReference finds the field through owner_, so it runs before owner_ is cleared.
        // Clearing owner_ in turn keeps the component's destructor from calling RemoveComponent on
        // this owner.
        component->SetReference(false);
        component->owner_ = nullptr;
        delete component;
    }
}

TComponent *TComponent::Components(int index) const
{
    if (index < 0 || index >= components_.size())
        throw EListError(QStringLiteral("Component index out of bounds (%1)").arg(index));
    return components_[index];
}

int TComponent::ComponentIndex() const
{
    return owner_ ? int(owner_->components_.indexOf(const_cast<TComponent *>(this))) : -1;
}

TComponent *TComponent::FindComponent(const QString &name) const
{
    if (name.isEmpty())
        return nullptr;
    return componentsByName_.value(name.toLower(), nullptr);
}

void TComponent::InsertComponent(TComponent *component)
{
    // Checked before anything changes, so a name clash leaves the component with its present
    // owner.
    if (!component->name_.isEmpty() && FindComponent(component->name_) != nullptr)
        throw EComponentError(
            QStringLiteral("A component named %1 already exists").arg(component->name_));
    if (component->owner_ != nullptr)
        component->owner_->RemoveComponent(component);
    components_.append(component);
    if (!component->name_.isEmpty())
        componentsByName_.insert(component->name_.toLower(), component);
    // SetReference below needs both the owner and the name, so owner_ is set first.
    component->owner_ = this;
    component->SetReference(true);
    Notification(component, TOperation::opInsert);
}

void TComponent::RemoveComponent(TComponent *component)
{
    if (component->owner_ != this)
        return;
    // Sent while the component is still listed, so the base Notification reaches it as well as its
    // siblings. The field is cleared next, while owner_ still leads to it.
    Notification(component, TOperation::opRemove);
    component->SetReference(false);
    components_.removeOne(component);
    componentsByName_.remove(component->name_.toLower());
    component->owner_ = nullptr;
}

void TComponent::SetName(const QString &name)
{
    if (name == name_)
        return;
    if (!name.isEmpty() && !IsValidIdent(name))
        throw EComponentError(
            QStringLiteral("Component name \"%1\" is not a valid identifier").arg(name));
    // All checks that raise come before the first change, so a refused name leaves the old one
    // fully in place.
    ValidateRename(name);
    // The field is looked up by name_: the one for the old name is cleared before name_ changes,
    // and the one for the new name is set afterwards.
    SetReference(false);
    if (owner_ != nullptr) {
        owner_->componentsByName_.remove(name_.toLower());
        if (!name.isEmpty())
            owner_->componentsByName_.insert(name.toLower(), this);
    }
    name_ = name;
    setObjectName(name);
    SetReference(true);
}

void TComponent::ValidateRename(const QString &newName) const
{
    if (owner_ == nullptr || newName.isEmpty())
        return;
    const TComponent *existing = owner_->FindComponent(newName);
    // Finding itself is allowed, so a change of letter case such as edit1 to Edit1 passes although
    // both share one hash key.
    if (existing != nullptr && existing != this)
        throw EComponentError(QStringLiteral("A component named %1 already exists").arg(newName));
}

void TComponent::FreeNotification(TComponent *component)
{
    if (component == nullptr || component == this)
        return;
    freeNotifies_.insert(component);
    // The link is kept on both sides, so whichever component is freed first tells the other and no
    // stale pointer stays in its set.
    component->freeNotifies_.insert(this);
    state_ |= csFreeNotification;
}

void TComponent::RemoveFreeNotification(TComponent *component)
{
    if (component == nullptr)
        return;
    freeNotifies_.remove(component);
    component->freeNotifies_.remove(this);
}

void TComponent::SetDesignPosition(qint32 left, qint32 top)
{
    designLeft_ = left;
    designTop_ = top;
}

void TComponent::DefineProperties(TFiler &filer)
{
    // The last argument is false at zero, the value a new component starts with.
    filer.DefineProperty(
        QStringLiteral("Left"), [this](TReader &reader) { designLeft_ = reader.ReadInteger(); },
        [this](TWriter &writer) { writer.WriteInteger(designLeft_); }, designLeft_ != 0);
    filer.DefineProperty(
        QStringLiteral("Top"), [this](TReader &reader) { designTop_ = reader.ReadInteger(); },
        [this](TWriter &writer) { writer.WriteInteger(designTop_); }, designTop_ != 0);
}

void TComponent::GetChildren(const TGetChildProc &proc, TComponent *root)
{
    if (root != this)
        return;
    // Only the root lists its owned components here; those with a parent are left out.
    for (TComponent *component : std::as_const(components_))
        if (!component->HasParent())
            proc(component);
}

void TComponent::SetParentComponent(TComponent *) {}

void TComponent::Loaded()
{
    state_ &= ~TComponentState(csLoading);
}

void TComponent::Notification(TComponent *component, TOperation operation)
{
    if (operation != TOperation::opRemove || component == nullptr)
        return;
    // Drops the link to the component that is going; an override that skips the base loses this
    // and the forwarding below.
    RemoveFreeNotification(component);
    for (qsizetype i = components_.size() - 1; i >= 0; --i)
        if (i < components_.size())
            components_[i]->Notification(component, operation);
}

void TComponent::SetReference(bool enable)
{
    if (owner_ == nullptr || name_.isEmpty())
        return;
    const QMetaProperty field = FindPublishedProperty(*owner_->metaObject(), name_);
    if (!field.isValid() || KindOf(field) != TPropertyKind::Field)
        return;
    QObject *value = nullptr;
    if (enable) {
        // A component whose class does not fit the field's type leaves the field as it is.
        if (!InheritsFrom(metaObject(), field.metaType().metaObject()))
            return;
        // When disabling, value stays null and the write below clears the field, but only if it
        // still points at this component.
        value = this;
    } else if (field.read(owner_).value<QObject *>() != this) {
        // While a component is destroyed its class is no longer known; its address still is.
        return;
    }
    field.write(owner_, QVariant(field.metaType(), &value));
}

bool IsValidIdent(const QString &name)
{
    if (name.isEmpty())
        return false;
    auto isLetter = [](QChar c) {
        // ASCII letters only: Edit_1 is valid, while 1Edit and Größe are not.
        return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'_';
    };
    if (!isLetter(name[0]))
        return false;
    for (QChar c : name)
        if (!isLetter(c) && !(c >= u'0' && c <= u'9'))
            return false;
    return true;
}

} // namespace zel
