#pragma once

#include <zel/platform/core/IInterface.h>
#include <zel/platform/core/TPersistent.h>

#include <QFlags>
#include <QHash>
#include <QList>
#include <QSet>
#include <functional>

namespace zel {

class TComponent;

enum TComponentStateFlag : unsigned {
    csLoading = 0x0001,
    csReading = 0x0002,
    csWriting = 0x0004,
    csDestroying = 0x0008,
    csDesigning = 0x0010,
    csAncestor = 0x0020,
    csUpdating = 0x0040,
    csFixups = 0x0080,
    csFreeNotification = 0x0100,
    csInline = 0x0200,
};
Q_DECLARE_FLAGS(TComponentState, TComponentStateFlag)
Q_DECLARE_OPERATORS_FOR_FLAGS(TComponentState)

enum class TOperation { opInsert, opRemove };

using TGetChildProc = std::function<void(TComponent *)>;

// A named object that owns other components and frees them, last to first, when it is freed.
// Owned components are kept in a list of the owner's, not as QObject children: Qt finds a
// child to remove by a linear search, which would make freeing n components quadratic. Subclasses
// declare a Q_INVOKABLE constructor taking the owner: the virtual constructor through which a
// stream creates them.
//
// Published properties are the Q_PROPERTYs declared after QObject's. Beside Qt's attributes:
//  - Q_CLASSINFO("default:Name", "value"): the property is not stored while it has that value
//    (an integer, True/False, an identifier, or a set such as "[akLeft, akTop]");
//  - Q_CLASSINFO("stored:Name", "Method"): stored only while the invokable bool Method() is true;
//  - a property declared DESIGNABLE false whose type points to a component is a published
//    field: never stored; the form reader points it at the component read under its name.
class TComponent : public TPersistent, public virtual IInterface
{
    Q_OBJECT
    Q_PROPERTY(QString Name READ Name WRITE SetName STORED false)
    Q_PROPERTY(qint32 Tag READ Tag WRITE SetTag)
    Q_CLASSINFO("default:Tag", "0")

public:
    Q_INVOKABLE explicit TComponent(zel::TComponent *AOwner);
    ~TComponent() override;

    // A component counts no references (IInterface): both return -1.
    qint32 _AddRef() override { return -1; }
    qint32 _Release() override { return -1; }

    TComponent *Owner() const { return owner_; }
    int ComponentCount() const { return int(components_.size()); }
    TComponent *Components(int index) const;
    int ComponentIndex() const;
    // The owned component of that name, letter case ignored; null when there is none.
    TComponent *FindComponent(const QString &name) const;
    void InsertComponent(TComponent *component);
    void RemoveComponent(TComponent *component);

    const QString &Name() const { return name_; }
    // Raises EComponentError unless name is a valid identifier not used by a sibling.
    virtual void SetName(const QString &name);
    qint32 Tag() const { return tag_; }
    void SetTag(qint32 tag) { tag_ = tag; }

    TComponentState ComponentState() const { return state_; }
    void SetComponentState(TComponentState state) { state_ = state; }
    void Include(TComponentStateFlag flag) { state_ |= flag; }
    void Exclude(TComponentStateFlag flag) { state_ &= ~TComponentState(flag); }

    // Asks component to call Notification(component, opRemove) on this one when it is freed.
    void FreeNotification(TComponent *component);
    void RemoveFreeNotification(TComponent *component);

    // Design-time position of a non-visual component; stored as Left and Top, no effect at run
    // time.
    qint32 DesignLeft() const { return designLeft_; }
    qint32 DesignTop() const { return designTop_; }
    void SetDesignPosition(qint32 left, qint32 top);

    void DefineProperties(TFiler &filer) override;
    // The components stored as children of this one when root is written.
    virtual void GetChildren(const TGetChildProc &proc, TComponent *root);
    // True for components whose stored parent is the component they are stored under.
    virtual bool HasParent() const { return false; }
    virtual TComponent *GetParentComponent() const { return nullptr; }
    virtual void SetParentComponent(TComponent *parent);
    // The end of loading: called once the whole description holding this component was read.
    virtual void Loaded();
    // Runs once the most derived constructor is done, where a constructor cannot reach the
    // derived class yet (a form reads its description here). CreateComponent and Create call it.
    virtual void AfterConstruction() {}

    // A new T owned by owner, made the way a stream makes components: constructor, then
    // AfterConstruction. The instance is freed again when AfterConstruction raises.
    template <class T> static T *Create(TComponent *owner)
    {
        T *instance = new T(owner);
        try {
            instance->AfterConstruction();
        } catch (...) {
            delete instance;
            throw;
        }
        return instance;
    }

    // Called when component is inserted into or removed from this owner, and when a component this
    // one asked to be told about is freed. The base class passes removals on to the owned
    // components, so siblings can drop references; insertions stay with the owner, which keeps
    // loading a description of n components linear rather than quadratic.
    virtual void Notification(TComponent *component, TOperation operation);

protected:
    // Runs first in the destructor of the most derived class that needs its components gone
    // while its own members still live; the base destructor does it otherwise.
    void DestroyComponents();

private:
    void ValidateRename(const QString &newName) const;
    // Points the owner's published field of this component's name at this component, or clears it.
    void SetReference(bool enable);

    TComponent *owner_ = nullptr;
    QList<TComponent *> components_;
    QHash<QString, TComponent *> componentsByName_; // lower-case names of the owned components
    QSet<TComponent *> freeNotifies_; // both ways: those this one tells and those that tell it
    QString name_;
    qint32 tag_ = 0;
    TComponentState state_;
    qint32 designLeft_ = 0;
    qint32 designTop_ = 0;
};

// True when name can name a component: a letter or underscore, then letters, digits, underscores.
bool IsValidIdent(const QString &name);

} // namespace zel
