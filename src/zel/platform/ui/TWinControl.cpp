/*
 * Gives a control children, a tab order and the keyboard focus. controls_ holds all children,
 * while tabList_ holds just those that are TWinControls, in tab order. A change to a tab list
 * reaches Qt through UpdateTabChain, which works on the outermost parent and waits until that is
 * visible. Size, font and colour changes are passed down from here to the children.
 */
#include <zel/platform/ui/TWinControl.h>

#include <zel/platform/ui/TCustomForm.h>
#include <zel/platform/ui/private/FocusTracker.h>

#include <zel/platform/core/Exceptions.h>

#include <QEvent>
#include <QWidget>

#include <algorithm>

namespace zel {

TWinControl::TWinControl(TComponent *AOwner, QWidget *widget, Qt::FocusPolicy notFocusable)
    : TControl(AOwner, widget)
    , notFocusable_(notFocusable)
{
    // The policy for a control that is no tab stop; SetTabStop(false) returns to it.
    widget->setFocusPolicy(notFocusable);
    FocusTracker::Start();
}

TWinControl::~TWinControl()
{
    // Comes before the children are freed, so the focus tracker has already dropped this control.
    // The loop below relies on each deleted child leaving controls_.
    BeginDestroy();
    // A control frees the controls inside it, whoever owns them.
    while (!controls_.isEmpty())
        delete controls_.last();
}

void TWinControl::BeginDestroy()
{
    TControl::BeginDestroy();
    FocusTracker::Forget(this);
}

TControl *TWinControl::Controls(int index) const
{
    if (index < 0 || index >= controls_.size())
        throw EListError(QStringLiteral("Control index out of bounds (%1)").arg(index));
    return controls_[index];
}

bool TWinControl::ContainsControl(const TControl *control) const
{
    // The walk starts at the control itself, so a control contains itself; null gives false.
    for (const TControl *c = control; c != nullptr; c = c->Parent())
        if (c == this)
            return true;
    return false;
}

void TWinControl::InsertControl(TControl *control)
{
    controls_.append(control);
    control->parent_ = this;
    if (auto *winControl = qobject_cast<TWinControl *>(control)) {
        tabList_.append(winControl);
        UpdateTabChain();
    }
}

void TWinControl::RemoveControl(TControl *control)
{
    // From the end: children are freed last to first. The control may be half destroyed already,
    // so it is found by address, not by its class.
    controls_.removeAt(controls_.lastIndexOf(control));
    control->parent_ = nullptr;
    for (qsizetype i = tabList_.size() - 1; i >= 0; --i)
        if (tabList_[i] == control) {
            tabList_.removeAt(i);
            break;
        }
}

int TWinControl::TabOrder() const
{
    return Parent() != nullptr ? int(Parent()->tabList_.indexOf(this)) : -1;
}

void TWinControl::SetTabOrder(int tabOrder)
{
    // While loading, siblings may still be absent and the position would be clamped to a short
    // list. The wanted number is kept for FixupTabList.
    if (Loading())
        storedTabOrder_ = tabOrder;
    if (Parent() == nullptr)
        return;
    QList<TWinControl *> &list = Parent()->tabList_;
    const int current = int(list.indexOf(this));
    // In a list of three, 7 becomes 2 and -1 becomes 0.
    const int wanted = qBound(0, tabOrder, int(list.size()) - 1);
    if (current == wanted)
        return;
    list.move(current, wanted);
    Parent()->UpdateTabChain();
}

void TWinControl::FixupTabList()
{
    // Placing a control resets its stored number, so the calls made as further siblings load end
    // here unless new numbers have come in.
    if (std::none_of(tabList_.cbegin(), tabList_.cend(),
                     [](const TWinControl *control) { return control->storedTabOrder_ >= 0; }))
        return;
    const qsizetype count = tabList_.size();
    QList<TWinControl *> ordered(count, nullptr);
    QList<TWinControl *> unplaced;
    for (TWinControl *control : std::as_const(tabList_)) {
        const int wanted = control->storedTabOrder_;
        control->storedTabOrder_ = -1;
        // A number that is missing, too large or already taken sends the control to the leftovers,
        // which fill the gaps in their old order. For A, B, C with 2, 0 and none, the result is B,
        // C, A.
        if (wanted >= 0 && wanted < count && ordered[wanted] == nullptr)
            ordered[wanted] = control;
        else
            unplaced.append(control);
    }
    // There are as many leftovers as empty slots, so takeFirst always finds one.
    for (TWinControl *&slot : ordered)
        if (slot == nullptr)
            slot = unplaced.takeFirst();
    tabList_ = ordered;
}

void TWinControl::UpdateTabChain()
{
    TWinControl *top = this;
    while (top->Parent() != nullptr)
        top = top->Parent();
    // Loading a form reorders many controls: the chain is rebuilt once, when it is shown.
    if (!top->Widget()->isVisible()) {
        top->tabChainDirty_ = true;
        return;
    }
    top->tabChainDirty_ = false;
    QList<QWidget *> chain;
    top->CollectTabChain(chain);
    // Qt takes the order as pairs, each widget following the one before it, so the pairs must be
    // set from front to back.
    for (qsizetype i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain[i - 1], chain[i]);
}

void TWinControl::CollectTabChain(QList<QWidget *> &chain) const
{
    // Depth first: a child comes before its own children. A container that takes no focus is left
    // out, but its children are still collected.
    for (const TWinControl *child : tabList_) {
        if (child->Widget()->focusPolicy() != Qt::NoFocus)
            chain.append(child->Widget());
        child->CollectTabChain(chain);
    }
}

void TWinControl::SetTabStop(bool tabStop)
{
    if (tabStop == tabStop_)
        return;
    tabStop_ = tabStop;
    Widget()->setFocusPolicy(tabStop ? Qt::StrongFocus : notFocusable_);
    // The chain leaves out widgets with Qt::NoFocus, so a new policy can add or remove this one.
    if (Parent() != nullptr)
        Parent()->UpdateTabChain();
}

bool TWinControl::CanFocus() const
{
    const TCustomForm *form = GetParentForm(this);
    if (form == nullptr)
        return false;
    // A hidden or disabled parent rules out the focus as much as the control's own state does.
    for (const TControl *c = this; c != nullptr; c = c->Parent())
        if (!c->Visible() || !c->Enabled())
            return false;
    return true;
}

bool TWinControl::Focused() const
{
    return Widget()->hasFocus();
}

void TWinControl::SetFocus()
{
    const QString name = Name().isEmpty() ? ClassName() : Name();
    // CanFocus is false without a form too; testing that first gives the error its own message.
    if (GetParentForm(this) == nullptr)
        throw EInvalidOperation(
            QStringLiteral("%1 cannot take the focus: it is on no form").arg(name));
    if (!CanFocus())
        throw EInvalidOperation(
            QStringLiteral("%1 cannot take the focus: it or a control holding it is disabled or "
                           "hidden")
                .arg(name));
    Widget()->activateWindow();
    Widget()->setFocus(Qt::OtherFocusReason);
}

void TWinControl::SetBounds(qint32 left, qint32 top, qint32 width, qint32 height)
{
    TControl::SetBounds(left, top, width, height);
    ClientSizeChanged();
}

void TWinControl::ClientSizeChanged()
{
    const QSize size = ClientSize();
    if (size == clientSize_)
        return;
    // Stored before the children are told, so a nested call with the same size returns at once.
    clientSize_ = size;
    // A child may free or move others from its own bounds change: walk a copy.
    const QList<TControl *> children = controls_;
    for (TControl *child : children)
        if (controls_.contains(child))
            child->ParentResized(size);
}

void TWinControl::GetChildren(const TGetChildProc &proc, TComponent *root)
{
    // Reports children by owner, so a child inside this control that belongs to another component
    // is skipped.
    for (TControl *control : std::as_const(controls_))
        if (control->Owner() == root)
            proc(control);
}

void TWinControl::Loaded()
{
    TControl::Loaded();
    // Takes the loaded size as the starting point without telling the children, so their stored
    // bounds stay as read.
    clientSize_ = ClientSize();
    if (Parent() != nullptr) {
        // The list must be in its final order before the chain is built from it.
        Parent()->FixupTabList();
        Parent()->UpdateTabChain();
    }
}

bool TWinControl::WidgetEvent(QObject *watched, QEvent *event)
{
    // Makes up for the rebuild that UpdateTabChain put off while this outermost control was
    // hidden.
    if (watched == Widget() && event->type() == QEvent::Show && tabChainDirty_)
        UpdateTabChain();
    return TControl::WidgetEvent(watched, event);
}

void TWinControl::DoEnter()
{
    OnEnter(this);
}

void TWinControl::DoExit()
{
    OnExit(this);
}

void TWinControl::FontChanged()
{
    // The control's own change comes first, then the children are asked to apply the parent's
    // font; theirs may pass it further down.
    TControl::FontChanged();
    for (TControl *control : std::as_const(controls_))
        control->ApplyParentFont();
}

void TWinControl::ColorChanged()
{
    TControl::ColorChanged();
    for (TControl *control : std::as_const(controls_))
        control->ApplyParentColor();
}

} // namespace zel
