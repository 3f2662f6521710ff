/*
 * Declares small component classes whose members can be set and read back through Qt's meta-object
 * system, so that streaming can be checked on integers, strings, binary data, collections, sets,
 * events and component references. Scalar values mostly travel through declared properties, while
 * DefineProperties overrides add entries that have no such property. Nested components travel
 * through GetChildren: a control records only its parent, and the form, panel or other control
 * finds its children by searching a component list for that pointer. RegisterVectorClasses has to
 * run before code that looks these classes up in the registry.
 */
#pragma once

// Classes with the published properties of the stream vectors written by another implementation.

#include <zel/platform/core/TCollection.h>
#include <zel/platform/core/TCollectionItem.h>
#include <zel/platform/core/TComponent.h>
#include <zel/platform/core/TFiler.h>
#include <zel/platform/core/TNotifyEvent.h>
#include <zel/platform/core/TStringList.h>

#include <QByteArray>

namespace zel::test {

// Covers integer properties of several widths. The int members hold -2147483648 to 2147483647,
// uchar 0 to 255, ushort 0 to 65535 and uint 0 to 4294967295; the qint64 members take values
// beyond the int range.
class TVecInts : public TComponent
{
    Q_OBJECT
    Q_PROPERTY(int IZero MEMBER IZero)
    Q_PROPERTY(int IOne MEMBER IOne)
    Q_PROPERTY(int IMinusOne MEMBER IMinusOne)
    Q_PROPERTY(int I127 MEMBER I127)
    Q_PROPERTY(int I128 MEMBER I128)
    Q_PROPERTY(int IMinus128 MEMBER IMinus128)
    Q_PROPERTY(int IMinus129 MEMBER IMinus129)
    Q_PROPERTY(int I255 MEMBER I255)
    Q_PROPERTY(int I1000 MEMBER I1000)
    Q_PROPERTY(int I32767 MEMBER I32767)
    Q_PROPERTY(int I32768 MEMBER I32768)
    Q_PROPERTY(int IMinus32768 MEMBER IMinus32768)
    Q_PROPERTY(int IMinus32769 MEMBER IMinus32769)
    Q_PROPERTY(int I65535 MEMBER I65535)
    Q_PROPERTY(int I100000 MEMBER I100000)
    Q_PROPERTY(int IMinus100000 MEMBER IMinus100000)
    Q_PROPERTY(int IMaxInt MEMBER IMaxInt)
    Q_PROPERTY(int IMinInt MEMBER IMinInt)
    Q_PROPERTY(int IDefault MEMBER IDefault)
    Q_CLASSINFO("default:IDefault", "7")
    Q_PROPERTY(int INonDefault MEMBER INonDefault)
    Q_CLASSINFO("default:INonDefault", "7")
    Q_PROPERTY(uchar ByteProp MEMBER ByteProp)
    Q_PROPERTY(ushort WordProp MEMBER WordProp)
    Q_PROPERTY(uint CardinalProp MEMBER CardinalProp)
    Q_PROPERTY(qint64 I64Small MEMBER I64Small)
    Q_PROPERTY(qint64 I64Neg MEMBER I64Neg)
    Q_PROPERTY(qint64 I64Big MEMBER I64Big)
    Q_PROPERTY(qint64 I64BigNeg MEMBER I64BigNeg)

public:
    // Q_INVOKABLE exposes the constructor to QMetaObject::newInstance, so an object can be made
    // from its meta-object alone. The argument type is spelled with its namespace because moc
    // records signatures as text.
    Q_INVOKABLE explicit TVecInts(zel::TComponent *AOwner)
        : TComponent(AOwner)
    {}
    // IDefault and INonDefault start at 7 to agree with their "default:" class info. Keep the two
    // in step: a value left out of a stream because it equals the declared default is restored
    // only if the constructor sets that same value. The other members start at 0, so a loaded
    // nonzero value shows as a change.
    int IZero = 0, IOne = 0, IMinusOne = 0, I127 = 0, I128 = 0, IMinus128 = 0, IMinus129 = 0,
        I255 = 0, I1000 = 0, I32767 = 0, I32768 = 0, IMinus32768 = 0, IMinus32769 = 0, I65535 = 0,
        I100000 = 0, IMinus100000 = 0, IMaxInt = 0, IMinInt = 0, IDefault = 7, INonDefault = 7;
    uchar ByteProp = 0;
    ushort WordProp = 0;
    uint CardinalProp = 0;
    qint64 I64Small = 0, I64Neg = 0, I64Big = 0, I64BigNeg = 0;
};

class TVecStrs : public TComponent
{
    Q_OBJECT
    Q_PROPERTY(QString AsciiStr MEMBER AsciiStr)
    Q_PROPERTY(QString QuoteStr MEMBER QuoteStr)
    Q_PROPERTY(QString CtrlStr MEMBER CtrlStr)
    Q_PROPERTY(QString Long255 MEMBER Long255)
    Q_PROPERTY(QString Long256 MEMBER Long256)
    Q_PROPERTY(QString Long300 MEMBER Long300)
    Q_PROPERTY(QString AnsiNonAscii MEMBER AnsiNonAscii)
    Q_PROPERTY(QString Utf8NonAscii MEMBER Utf8NonAscii)
    Q_PROPERTY(QString ShortStr MEMBER ShortStr)
    Q_PROPERTY(QChar CharProp MEMBER CharProp)

public:
    Q_INVOKABLE explicit TVecStrs(zel::TComponent *AOwner)
        : TComponent(AOwner)
    {}
    QString AsciiStr, QuoteStr, CtrlStr, Long255, Long256, Long300, AnsiNonAscii, Utf8NonAscii,
        ShortStr;
    QChar CharProp;
};

// Declares no Q_PROPERTY; its three members reach a stream only through DefineProperties, so a new
// member needs its own entry there.
class TVecBinary : public TComponent
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit TVecBinary(zel::TComponent *AOwner)
        : TComponent(AOwner)
    {}
    void DefineProperties(TFiler &filer) override;

    QByteArray Data, EmptyData;
    int Tag2 = 0;
};

// An element of the collections in TVecCollHost. Its constructor takes the owning collection
// rather than a component, so it is created through the collection's item class and not as a
// component.
class TVecItem : public TCollectionItem
{
    Q_OBJECT
    Q_PROPERTY(QString Caption MEMBER Caption)
    Q_PROPERTY(int Width MEMBER Width)
    Q_CLASSINFO("default:Width", "64")
    Q_PROPERTY(bool Visible MEMBER Visible)
    Q_CLASSINFO("default:Visible", "True")

public:
    Q_INVOKABLE explicit TVecItem(zel::TCollection *Collection)
        : TCollectionItem(Collection)
    {}
    QString Caption;
    // Width and Visible start at the values named in their class info, 64 and True, so an item
    // stored without them still comes back the same.
    int Width = 64;
    bool Visible = true;
};

// Holds its collections by value and exposes them through read-only properties. The pointer cannot
// be replaced, so loading has to fill the existing collection in place.
class TVecCollHost : public TComponent
{
    Q_OBJECT
    Q_PROPERTY(zel::TCollection *Items READ Items)
    Q_PROPERTY(zel::TCollection *EmptyItems READ EmptyItems)

public:
    Q_INVOKABLE explicit TVecCollHost(zel::TComponent *AOwner)
        : TComponent(AOwner)
    {}
    TCollection *Items() { return &items_; }
    TCollection *EmptyItems() { return &emptyItems_; }

private:
    // Each collection is given the TVecItem meta-object, which tells it what type of item it
    // holds.
    TCollection items_{TVecItem::staticMetaObject};
    TCollection emptyItems_{TVecItem::staticMetaObject};
};

// A component that does not override the parent methods, unlike TVecControl. It also serves as the
// target of a button's Source reference.
class TVecSource : public TComponent
{
    Q_OBJECT
    Q_PROPERTY(bool Active MEMBER Active)
    Q_CLASSINFO("default:Active", "False")

public:
    Q_INVOKABLE explicit TVecSource(zel::TComponent *AOwner)
        : TComponent(AOwner)
    {}
    bool Active = false;
};

// A control stand-in: stored under the component that is its parent.
class TVecControl : public TComponent
{
    Q_OBJECT
    Q_PROPERTY(int Left MEMBER Left)
    Q_PROPERTY(int Top MEMBER Top)
    Q_PROPERTY(QString Caption MEMBER Caption)

public:
    Q_INVOKABLE explicit TVecControl(zel::TComponent *AOwner)
        : TComponent(AOwner)
    {}
    // True even while parent_ is null. Such a control is skipped by both passes of
    // TVecForm::GetChildren, so a parent must be set before the form is stored.
    bool HasParent() const override { return true; }
    TComponent *GetParentComponent() const override { return parent_; }
    // Only stores the pointer; the parent is not told about its new child. That is why GetChildren
    // has to search the root's components instead of reading a child list.
    void SetParentComponent(TComponent *parent) override { parent_ = parent; }
    void GetChildren(const TGetChildProc &proc, TComponent *root) override;

    int Left = 0, Top = 0;
    QString Caption;

private:
    TComponent *parent_ = nullptr;
};

// Adds a reference to another component and an event handler to the plain control. Source is a
// non-owning pointer, and the button never deletes what it refers to.
class TVecButton : public TVecControl
{
    Q_OBJECT
    Q_PROPERTY(zel::test::TVecSource *Source MEMBER Source)
    Q_PROPERTY(zel::TNotifyEvent OnClick MEMBER OnClick)

public:
    Q_INVOKABLE explicit TVecButton(zel::TComponent *AOwner)
        : TVecControl(AOwner)
    {}
    TVecSource *Source = nullptr;
    TNotifyEvent OnClick;
};

// Adds no members of its own; it exists to give a container a distinct class name in the
// meta-object system. Child lookup is inherited from TVecControl.
class TVecPanel : public TVecControl
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit TVecPanel(zel::TComponent *AOwner)
        : TVecControl(AOwner)
    {}
};

// The root of a small component tree. The four component pointers are marked STORED false because
// the objects themselves are handed on by GetChildren; the properties still let the pointers be
// read and set by name.
class TVecForm : public TComponent
{
    Q_OBJECT
    Q_PROPERTY(int Left MEMBER Left)
    Q_PROPERTY(int Top MEMBER Top)
    Q_PROPERTY(QString Caption MEMBER Caption)
    Q_PROPERTY(zel::test::TVecPanel *Panel1 MEMBER Panel1 STORED false DESIGNABLE false)
    Q_PROPERTY(zel::test::TVecButton *Button1 MEMBER Button1 STORED false DESIGNABLE false)
    Q_PROPERTY(zel::test::TVecButton *Button2 MEMBER Button2 STORED false DESIGNABLE false)
    Q_PROPERTY(zel::test::TVecSource *Source1 MEMBER Source1 STORED false DESIGNABLE false)

public:
    Q_INVOKABLE explicit TVecForm(zel::TComponent *AOwner)
        : TComponent(AOwner)
    {}
    void GetChildren(const TGetChildProc &proc, TComponent *root) override;
    // Q_INVOKABLE makes the method reachable by name, which an event handler stored as text needs.
    // It records the sender so that a caller can confirm which object fired.
    Q_INVOKABLE void ButtonClick(QObject *Sender) { lastClickSender = Sender; }

    int Left = 0, Top = 0;
    QString Caption;
    TVecPanel *Panel1 = nullptr;
    TVecButton *Button1 = nullptr;
    TVecButton *Button2 = nullptr;
    TVecSource *Source1 = nullptr;
    QObject *lastClickSender = nullptr;
};

class TVecMisc : public TComponent
{
    Q_OBJECT

public:
    // Here the members are ordinals 0, 1 and 2, while TVecSetMember gives each one the bit 1 <<
    // ordinal. veGamma is therefore 2 as an enum value but 4 in a set, and a set of veAlpha and
    // veGamma is 1 | 4 = 5.
    enum class TVecEnum { veAlpha, veBeta, veGamma };
    Q_ENUM(TVecEnum)
    // A set of TVecEnum: one bit per member, in declaration order.
    enum class TVecSetMember { veAlpha = 1, veBeta = 2, veGamma = 4 };
    Q_DECLARE_FLAGS(TVecSet, TVecSetMember)
    Q_FLAG(TVecSet)

private:
    Q_PROPERTY(bool BoolTrue MEMBER BoolTrue)
    Q_PROPERTY(bool BoolFalse MEMBER BoolFalse)
    Q_PROPERTY(TVecEnum Enum MEMBER Enum)
    Q_PROPERTY(TVecSet SetProp READ GetSetProp WRITE SetSetProp)
    Q_PROPERTY(TVecSet EmptySet READ GetEmptySet WRITE SetEmptySet)
    Q_PROPERTY(double CurrencyProp MEMBER CurrencyProp)
    Q_PROPERTY(zel::TStrings *Lines READ Lines)

public:
    Q_INVOKABLE explicit TVecMisc(zel::TComponent *AOwner)
        : TComponent(AOwner)
    {}
    // The list is a member, so the returned pointer is valid only as long as this object lives,
    // and callers must not delete it.
    TStrings *Lines() { return &lines_; }
    TVecSet GetSetProp() const { return SetProp; }
    void SetSetProp(TVecSet value) { SetProp = value; }
    TVecSet GetEmptySet() const { return EmptySet; }
    void SetEmptySet(TVecSet value) { EmptySet = value; }

    // BoolFalse starts true so that loading False visibly changes it; with a false start, a
    // skipped property would look the same as a loaded one.
    bool BoolTrue = false, BoolFalse = true;
    TVecEnum Enum = TVecEnum::veAlpha;
    // Both sets start empty, since a default-constructed QFlags has no bits set.
    TVecSet SetProp, EmptySet;
    double CurrencyProp = 0;

private:
    TStringList lines_;
};

// Carries whole components inside one binary entry instead of handing them on as children. The
// entry is written only when Images has elements.
class TVecImageHost : public TComponent
{
    Q_OBJECT
    Q_PROPERTY(QString Caption MEMBER Caption)

public:
    Q_INVOKABLE explicit TVecImageHost(zel::TComponent *AOwner)
        : TComponent(AOwner)
    {}
    // The host owns the components in Images, including those created while loading, so anything
    // appended must be heap-allocated and not deleted elsewhere.
    ~TVecImageHost() override { qDeleteAll(Images); }
    void DefineProperties(TFiler &filer) override;

    QString Caption;
    QList<TComponent *> Images;
};

// Registers every class above for streaming (idempotent).
void RegisterVectorClasses();

} // namespace zel::test
