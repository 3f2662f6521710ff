/*
 * Declares a container whose look is held in five fields: two bevels, their common width, the
 * border between them and the caption's alignment. The setters change a field and the widget
 * class, a friend, reads it when it paints. From the edge inwards come the outer bevel, the
 * border, the inner bevel and the caption.
 */
#pragma once

#include <zel/platform/ui/TWinControl.h>

namespace zel {

// A container with raised or lowered bevels and a caption painted at its centre (a QFrame).
class TPanel : public TWinControl
{
    Q_OBJECT

public:
    // bvLowered and bvRaised are drawn; bvSpace only leaves a gap of the bevel width, and bvNone
    // takes no room at all.
    enum TBevelCut { bvNone, bvLowered, bvRaised, bvSpace };
    Q_ENUM(TBevelCut)

private:
    Q_PROPERTY(zel::TControl::TAlignment Alignment READ Alignment WRITE SetAlignment)
    Q_CLASSINFO("default:Alignment", "taCenter")
    Q_PROPERTY(zel::TControl::TAnchors Anchors READ Anchors WRITE SetAnchors)
    Q_CLASSINFO("default:Anchors", "[akLeft, akTop]")
    Q_PROPERTY(zel::TPanel::TBevelCut BevelInner READ BevelInner WRITE SetBevelInner)
    Q_CLASSINFO("default:BevelInner", "bvNone")
    Q_PROPERTY(zel::TPanel::TBevelCut BevelOuter READ BevelOuter WRITE SetBevelOuter)
    Q_CLASSINFO("default:BevelOuter", "bvRaised")
    Q_PROPERTY(qint32 BevelWidth READ BevelWidth WRITE SetBevelWidth)
    Q_CLASSINFO("default:BevelWidth", "1")
    Q_PROPERTY(qint32 BorderWidth READ BorderWidth WRITE SetBorderWidth)
    Q_CLASSINFO("default:BorderWidth", "0")
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(zel::TColor Color READ Color WRITE SetColor)
    Q_CLASSINFO("stored:Color", "IsColorStored")
    Q_PROPERTY(bool Enabled READ Enabled WRITE SetEnabled)
    Q_CLASSINFO("default:Enabled", "True")
    Q_PROPERTY(zel::TFont *Font READ Font WRITE SetFont)
    Q_CLASSINFO("stored:Font", "IsFontStored")
    Q_PROPERTY(bool ParentColor READ ParentColor WRITE SetParentColor)
    Q_CLASSINFO("default:ParentColor", "True")
    Q_PROPERTY(bool ParentFont READ ParentFont WRITE SetParentFont)
    Q_CLASSINFO("default:ParentFont", "True")
    Q_PROPERTY(qint32 TabOrder READ TabOrder WRITE SetTabOrder)
    Q_CLASSINFO("default:TabOrder", "-1")
    Q_PROPERTY(bool TabStop READ TabStop WRITE SetTabStop)
    Q_CLASSINFO("default:TabStop", "False")
    Q_PROPERTY(bool Visible READ Visible WRITE SetVisible)
    Q_CLASSINFO("default:Visible", "True")
    Q_PROPERTY(zel::TNotifyEvent OnClick MEMBER OnClick)
    Q_PROPERTY(zel::TNotifyEvent OnEnter MEMBER OnEnter)
    Q_PROPERTY(zel::TNotifyEvent OnExit MEMBER OnExit)

public:
    Q_INVOKABLE explicit TPanel(zel::TComponent *AOwner);

    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment alignment);
    TBevelCut BevelInner() const { return bevelInner_; }
    void SetBevelInner(TBevelCut bevel);
    TBevelCut BevelOuter() const { return bevelOuter_; }
    void SetBevelOuter(TBevelCut bevel);
    qint32 BevelWidth() const { return bevelWidth_; }
    // Applies to both bevels. Values below 1 become 1.
    void SetBevelWidth(qint32 width);
    qint32 BorderWidth() const { return borderWidth_; }
    // Negative values become 0.
    void SetBorderWidth(qint32 width);

protected:
    // The caption is painted, not held by the widget, so a new text needs only a repaint.
    void TextChanged() override;

private:
    friend class PanelWidget;

    // These initial values are the ones the default entries above state, so the two must be
    // changed together.
    TAlignment alignment_ = taCenter;
    TBevelCut bevelInner_ = bvNone;
    TBevelCut bevelOuter_ = bvRaised;
    qint32 bevelWidth_ = 1;
    // Pixels between the two bevels. With both bevels drawn, a bevel width of 2 and a border of 3,
    // the caption area starts 2 + 3 + 2 = 7 pixels in from each side.
    qint32 borderWidth_ = 0;
};

using TBevelCut = TPanel::TBevelCut;
using enum TPanel::TBevelCut;

} // namespace zel
