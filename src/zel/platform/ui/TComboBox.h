#pragma once

#include <zel/platform/core/TStrings.h>
#include <zel/platform/ui/TWinControl.h>

class QComboBox;

namespace zel {

// A drop-down list to choose one of its Items from (QComboBox, not editable). ItemIndex is the
// chosen line, -1 for none. OnChange fires when the user chooses another line.
class TComboBox : public TWinControl
{
    Q_OBJECT
    Q_PROPERTY(zel::TControl::TAnchors Anchors READ Anchors WRITE SetAnchors)
    Q_CLASSINFO("default:Anchors", "[akLeft, akTop]")
    Q_PROPERTY(bool Enabled READ Enabled WRITE SetEnabled)
    Q_CLASSINFO("default:Enabled", "True")
    Q_PROPERTY(zel::TStrings *Items READ Items)
    Q_PROPERTY(qint32 ItemIndex READ ItemIndex WRITE SetItemIndex)
    Q_CLASSINFO("default:ItemIndex", "-1")
    Q_PROPERTY(qint32 TabOrder READ TabOrder WRITE SetTabOrder)
    Q_CLASSINFO("default:TabOrder", "-1")
    Q_PROPERTY(bool TabStop READ TabStop WRITE SetTabStop)
    Q_CLASSINFO("default:TabStop", "True")
    Q_PROPERTY(bool Visible READ Visible WRITE SetVisible)
    Q_CLASSINFO("default:Visible", "True")
    Q_PROPERTY(zel::TNotifyEvent OnChange MEMBER OnChange)
    Q_PROPERTY(zel::TNotifyEvent OnEnter MEMBER OnEnter)
    Q_PROPERTY(zel::TNotifyEvent OnExit MEMBER OnExit)

public:
    Q_INVOKABLE explicit TComboBox(zel::TComponent *AOwner);

    TStrings *Items() const { return items_; }
    qint32 ItemIndex() const;
    // -1 chooses none; raises EListError for another index out of range.
    void SetItemIndex(qint32 index);

    TNotifyEvent OnChange;

protected:
    QPalette::ColorRole BackgroundRole() const override { return QPalette::Base; }

private:
    QComboBox *Box() const;

    TStrings *items_;
};

} // namespace zel
