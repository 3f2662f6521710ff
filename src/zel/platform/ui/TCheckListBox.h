#pragma once

#include <zel/platform/core/TStrings.h>
#include <zel/platform/ui/TWinControl.h>

class QListWidget;

namespace zel {

// A list of Items, each with a check box (QListWidget). OnClickCheck fires when the user checks
// or unchecks a line, with ItemIndex on that line; not when code does.
class TCheckListBox : public TWinControl
{
    Q_OBJECT
    Q_PROPERTY(zel::TControl::TAnchors Anchors READ Anchors WRITE SetAnchors)
    Q_CLASSINFO("default:Anchors", "[akLeft, akTop]")
    Q_PROPERTY(bool Enabled READ Enabled WRITE SetEnabled)
    Q_CLASSINFO("default:Enabled", "True")
    Q_PROPERTY(zel::TStrings *Items READ Items)
    Q_PROPERTY(qint32 TabOrder READ TabOrder WRITE SetTabOrder)
    Q_CLASSINFO("default:TabOrder", "-1")
    Q_PROPERTY(bool TabStop READ TabStop WRITE SetTabStop)
    Q_CLASSINFO("default:TabStop", "True")
    Q_PROPERTY(bool Visible READ Visible WRITE SetVisible)
    Q_CLASSINFO("default:Visible", "True")
    Q_PROPERTY(zel::TNotifyEvent OnClickCheck MEMBER OnClickCheck)
    Q_PROPERTY(zel::TNotifyEvent OnEnter MEMBER OnEnter)
    Q_PROPERTY(zel::TNotifyEvent OnExit MEMBER OnExit)

public:
    Q_INVOKABLE explicit TCheckListBox(zel::TComponent *AOwner);

    TStrings *Items() const { return items_; }
    // The line last clicked, -1 for none.
    qint32 ItemIndex() const;
    // Raise EListError for an index out of range.
    bool Checked(qint32 index) const;
    void SetChecked(qint32 index, bool checked);

    TNotifyEvent OnClickCheck;

protected:
    QPalette::ColorRole BackgroundRole() const override { return QPalette::Base; }

private:
    QListWidget *List() const;
    void CheckIndex(qint32 index) const;

    TStrings *items_;
    bool settingCheck_ = false;
};

} // namespace zel
