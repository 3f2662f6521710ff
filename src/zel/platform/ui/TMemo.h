/*
 * Publishes a memo's settings and events as Qt properties, so that they can be reached by name
 * through the meta-object. The accessors and events are inherited, and the class adds no state.
 * The default: entries are plain class information and set nothing, so they have to agree with
 * what TCustomMemo sets up: ssNone, MaxLength 0, word wrap and TabStop on, ParentColor off. Lines
 * has no WRITE, so its list is changed in place and not replaced.
 */
#pragma once

#include <zel/platform/ui/TCustomMemo.h>

namespace zel {

// A memo as a form places it.
class TMemo : public TCustomMemo
{
    Q_OBJECT
    Q_PROPERTY(zel::TControl::TAnchors Anchors READ Anchors WRITE SetAnchors)
    Q_CLASSINFO("default:Anchors", "[akLeft, akTop]")
    Q_PROPERTY(zel::TColor Color READ Color WRITE SetColor)
    Q_CLASSINFO("default:Color", "clWindow")
    Q_PROPERTY(bool Enabled READ Enabled WRITE SetEnabled)
    Q_CLASSINFO("default:Enabled", "True")
    Q_PROPERTY(zel::TFont *Font READ Font WRITE SetFont)
    Q_CLASSINFO("stored:Font", "IsFontStored")
    Q_PROPERTY(zel::TStrings *Lines READ Lines)
    Q_PROPERTY(qint32 MaxLength READ MaxLength WRITE SetMaxLength)
    Q_CLASSINFO("default:MaxLength", "0")
    Q_PROPERTY(bool ParentColor READ ParentColor WRITE SetParentColor)
    Q_CLASSINFO("default:ParentColor", "False")
    Q_PROPERTY(bool ParentFont READ ParentFont WRITE SetParentFont)
    Q_CLASSINFO("default:ParentFont", "True")
    Q_PROPERTY(bool ReadOnly READ ReadOnly WRITE SetReadOnly)
    Q_CLASSINFO("default:ReadOnly", "False")
    Q_PROPERTY(zel::TCustomMemo::TScrollStyle ScrollBars READ ScrollBars WRITE SetScrollBars)
    Q_CLASSINFO("default:ScrollBars", "ssNone")
    Q_PROPERTY(qint32 TabOrder READ TabOrder WRITE SetTabOrder)
    Q_CLASSINFO("default:TabOrder", "-1")
    Q_PROPERTY(bool TabStop READ TabStop WRITE SetTabStop)
    Q_CLASSINFO("default:TabStop", "True")
    Q_PROPERTY(bool Visible READ Visible WRITE SetVisible)
    Q_CLASSINFO("default:Visible", "True")
    Q_PROPERTY(bool WordWrap READ WordWrap WRITE SetWordWrap)
    Q_CLASSINFO("default:WordWrap", "True")
    Q_PROPERTY(zel::TNotifyEvent OnChange MEMBER OnChange)
    Q_PROPERTY(zel::TNotifyEvent OnEnter MEMBER OnEnter)
    Q_PROPERTY(zel::TNotifyEvent OnExit MEMBER OnExit)

public:
    // Q_INVOKABLE lets the meta-object construct a memo from its owner.
    Q_INVOKABLE explicit TMemo(zel::TComponent *AOwner);
};

} // namespace zel
