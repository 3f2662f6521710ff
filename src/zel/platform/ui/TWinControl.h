#pragma once

#include <zel/platform/ui/TControl.h>

#include <QList>

namespace zel {

// A control that holds other controls and can take the input focus. Its child controls keep
// their order of insertion; the TabOrder of the windowed ones is their place in the tab chain
// of their parent, and Tab visits a child's own children right after it.
class TWinControl : public TControl
{
    Q_OBJECT

public:
    ~TWinControl() override;

    int ControlCount() const { return int(controls_.size()); }
    // Raises EListError for an index out of range.
    TControl *Controls(int index) const;
    bool ContainsControl(const TControl *control) const;

    // The place among the parent's windowed children in the tab chain; -1 without a parent.
    int TabOrder() const;
    void SetTabOrder(int tabOrder);
    bool TabStop() const { return tabStop_; }
    void SetTabStop(bool tabStop);

    // True when the control and every control above it, up to its form, is visible and enabled.
    bool CanFocus() const;
    bool Focused() const;
    // Raises EInvalidOperation when the control is on no form or cannot take the focus.
    virtual void SetFocus();

    void SetBounds(qint32 left, qint32 top, qint32 width, qint32 height) override;
    // The child controls owned by root, in their order.
    void GetChildren(const TGetChildProc &proc, TComponent *root) override;
    void Loaded() override;

    // OnEnter fires when the focus comes into the control (or into one of its children) from
    // outside; OnExit when it leaves for another control or another window. The control's own
    // drop-down taking the focus is not leaving it.
    TNotifyEvent OnEnter;
    TNotifyEvent OnExit;

protected:
    // notFocusable is the focus policy without TabStop: ClickFocus for controls the user edits,
    // NoFocus for containers.
    TWinControl(TComponent *AOwner, QWidget *widget, Qt::FocusPolicy notFocusable);

    virtual void DoEnter();
    virtual void DoExit();
    void FontChanged() override;
    void ColorChanged() override;
    // Moves the anchored children after the client area changed size.
    void ClientSizeChanged();
    void BeginDestroy() override;
    bool WidgetEvent(QObject *watched, QEvent *event) override;

private:
    friend class TControl;
    friend class FocusTracker;

    void InsertControl(TControl *control);
    void RemoveControl(TControl *control);
    // Puts the windowed children back in the order they were stored in.
    void FixupTabList();
    // Rebuilds Qt's tab chain of the whole window from the tab orders.
    void UpdateTabChain();
    void CollectTabChain(QList<QWidget *> &chain) const;

    QList<TControl *> controls_;
    QList<TWinControl *> tabList_;
    bool tabStop_ = false;
    Qt::FocusPolicy notFocusable_;
    int storedTabOrder_ = -1;
    bool tabChainDirty_ = false;
    QSize clientSize_;
};

} // namespace zel
