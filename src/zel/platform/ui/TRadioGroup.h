/*
 * Publishes a radio group's settings and events as Qt properties, reachable by name through the
 * meta-object, with inherited accessors and no state added. The default: entries set nothing
 * themselves and have to match the initial values in TCustomRadioGroup: Columns 1, ItemIndex -1,
 * TabStop on. ItemIndex is declared before Items, and SetItemIndex accepts a line that does not
 * exist yet only while loading. Items has no WRITE; changing its list in place rebuilds the
 * buttons.
 */
#pragma once

#include <zel/platform/ui/TCustomRadioGroup.h>

namespace zel {

// A radio group as a form places it.
class TRadioGroup : public TCustomRadioGroup
{
    Q_OBJECT
    Q_PROPERTY(zel::TControl::TAnchors Anchors READ Anchors WRITE SetAnchors)
    Q_CLASSINFO("default:Anchors", "[akLeft, akTop]")
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(zel::TColor Color READ Color WRITE SetColor)
    Q_CLASSINFO("stored:Color", "IsColorStored")
    Q_PROPERTY(qint32 Columns READ Columns WRITE SetColumns)
    Q_CLASSINFO("default:Columns", "1")
    Q_PROPERTY(bool Enabled READ Enabled WRITE SetEnabled)
    Q_CLASSINFO("default:Enabled", "True")
    Q_PROPERTY(zel::TFont *Font READ Font WRITE SetFont)
    Q_CLASSINFO("stored:Font", "IsFontStored")
    Q_PROPERTY(qint32 ItemIndex READ ItemIndex WRITE SetItemIndex)
    Q_CLASSINFO("default:ItemIndex", "-1")
    Q_PROPERTY(zel::TStrings *Items READ Items)
    Q_PROPERTY(bool ParentColor READ ParentColor WRITE SetParentColor)
    Q_CLASSINFO("default:ParentColor", "True")
    Q_PROPERTY(bool ParentFont READ ParentFont WRITE SetParentFont)
    Q_CLASSINFO("default:ParentFont", "True")
    Q_PROPERTY(qint32 TabOrder READ TabOrder WRITE SetTabOrder)
    Q_CLASSINFO("default:TabOrder", "-1")
    Q_PROPERTY(bool TabStop READ TabStop WRITE SetTabStop)
    Q_CLASSINFO("default:TabStop", "True")
    Q_PROPERTY(bool Visible READ Visible WRITE SetVisible)
    Q_CLASSINFO("default:Visible", "True")
    Q_PROPERTY(zel::TNotifyEvent OnClick MEMBER OnClick)
    Q_PROPERTY(zel::TNotifyEvent OnEnter MEMBER OnEnter)
    Q_PROPERTY(zel::TNotifyEvent OnExit MEMBER OnExit)

public:
    // Q_INVOKABLE lets the meta-object construct a radio group from its owner.
    Q_INVOKABLE explicit TRadioGroup(zel::TComponent *AOwner);
};

} // namespace zel
