#pragma once

#include <zel/platform/ui/Graphics.h>
#include <zel/platform/ui/TFont.h>

#include <zel/platform/core/TComponent.h>
#include <zel/platform/core/TNotifyEvent.h>

#include <QPalette>
#include <QRect>
#include <QSize>

class QEvent;
class QWidget;

namespace zel {

class TWinControl;

// A visible component. It owns one QWidget, whose parent widget is the widget of the parent
// control: the owner (who frees the control) and the parent (where it shows) are separate.
// Left, Top, Width and Height all pass through the virtual SetBounds.
//
// TControl publishes only Left, Top, Width and Height; every concrete control publishes the rest
// of this API itself, in the alphabetical order of its own published list, so that the stored
// order is the classic one.
class TControl : public TComponent
{
    Q_OBJECT
    Q_PROPERTY(qint32 Left READ Left WRITE SetLeft)
    Q_PROPERTY(qint32 Top READ Top WRITE SetTop)
    Q_PROPERTY(qint32 Width READ Width WRITE SetWidth)
    Q_PROPERTY(qint32 Height READ Height WRITE SetHeight)

public:
    enum TAnchorKind { akLeft = 0x1, akTop = 0x2, akRight = 0x4, akBottom = 0x8 };
    Q_DECLARE_FLAGS(TAnchors, TAnchorKind)
    Q_FLAG(TAnchors)
    enum TAlignment { taLeftJustify, taRightJustify, taCenter };
    Q_ENUM(TAlignment)

    ~TControl() override;

    // The control whose widget is widget; null for any other widget.
    static TControl *FromWidget(const QWidget *widget);
    QWidget *Widget() const { return widget_; }

    qint32 Left() const { return left_; }
    void SetLeft(qint32 left) { SetBounds(left, top_, width_, height_); }
    qint32 Top() const { return top_; }
    void SetTop(qint32 top) { SetBounds(left_, top, width_, height_); }
    qint32 Width() const { return width_; }
    void SetWidth(qint32 width) { SetBounds(left_, top_, width, height_); }
    qint32 Height() const { return height_; }
    void SetHeight(qint32 height) { SetBounds(left_, top_, width_, height); }
    // The one way the position and size change; overrides see every change of the four.
    virtual void SetBounds(qint32 left, qint32 top, qint32 width, qint32 height);
    QRect BoundsRect() const { return QRect(left_, top_, width_, height_); }
    // The size of the area inside the control where its children are placed.
    virtual QSize ClientSize() const { return QSize(width_, height_); }
    qint32 ClientWidth() const { return ClientSize().width(); }
    qint32 ClientHeight() const { return ClientSize().height(); }

    TWinControl *Parent() const { return parent_; }
    // Raises EInvalidOperation when parent is this control or one of its children.
    virtual void SetParent(TWinControl *parent);
    bool HasParent() const override { return true; }
    TComponent *GetParentComponent() const override;
    void SetParentComponent(TComponent *parent) override;

    const QString &Caption() const { return caption_; }
    void SetCaption(const QString &caption);
    // The control's own setting: a control inside a disabled parent keeps its own value, while Qt
    // keeps it from reacting until the parent is enabled again.
    bool Enabled() const { return enabled_; }
    virtual void SetEnabled(bool enabled);
    bool Visible() const { return visible_; }
    virtual void SetVisible(bool visible);
    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }
    // With akLeft and akTop (the default) nothing moves the control when its parent is resized;
    // akRight and akBottom keep the distance to the parent's right and bottom edges (stretching
    // the control when the opposite side is anchored too); a side with neither anchor keeps the
    // control's centre at the same proportion of the parent.
    TAnchors Anchors() const { return anchors_; }
    void SetAnchors(TAnchors anchors);

    TFont *Font() const { return font_; }
    void SetFont(const TFont *font) { font_->Assign(font); }
    // A control with ParentFont shows its parent's font; changing its own font clears it.
    bool ParentFont() const { return parentFont_; }
    void SetParentFont(bool parentFont);
    TColor Color() const { return color_; }
    void SetColor(TColor color);
    bool ParentColor() const { return parentColor_; }
    void SetParentColor(bool parentColor);
    Q_INVOKABLE bool IsFontStored() const { return !parentFont_; }
    Q_INVOKABLE bool IsColorStored() const { return !parentColor_; }

    // A control whose caption follows its name takes the new name as caption while the two were
    // equal, as a control placed by a designer does.
    void SetName(const QString &name) override;
    void Loaded() override;

    TNotifyEvent OnClick;

protected:
    // widget becomes the control's; it is freed with the control.
    TControl(TComponent *AOwner, QWidget *widget);

    virtual void Click();
    // Puts Caption on the widget.
    virtual void TextChanged() {}
    virtual void FontChanged();
    virtual void ColorChanged();
    // The palette role that Color paints.
    virtual QPalette::ColorRole BackgroundRole() const { return QPalette::Window; }
    // Whether the control paints its background; one with its parent's colour lets the parent
    // show through, as Qt widgets do.
    virtual bool Opaque() const { return !parentColor_; }
    // Puts the bounds on the widget.
    virtual void ApplyBounds();
    // Events of the widget and of the other objects the control watches (installed with
    // Watch); true consumes the event. Exceptions go to the application object.
    virtual bool WidgetEvent(QObject *watched, QEvent *event);
    void Watch(QObject *object);
    // Calls action unless the control is being freed; exceptions go to the application object.
    // Every signal of the widget reaches the control through here.
    void Guard(const std::function<void()> &action);

    bool Loading() const { return ComponentState().testFlag(csLoading); }
    bool Destroying() const { return ComponentState().testFlag(csDestroying); }
    // The first step of each destructor level: from then on no event reaches the control.
    virtual void BeginDestroy();

    // The window system moved, resized, showed or hid the widget: the control takes it as it is.
    void UpdateBoundsRect(const QRect &bounds);
    void UpdateVisible(bool visible) { visible_ = visible; }

    void SetCaptionFollowsName(bool follows) { captionFollowsName_ = follows; }
    // Whether releasing the mouse button over the control clicks it.
    void SetClickOnMouse(bool click) { clickOnMouse_ = click; }
    void UpdateAnchorRules();

private:
    friend class TWinControl;

    bool eventFilter(QObject *watched, QEvent *event) final;
    // Follows the anchors after the parent's client area became clientSize.
    void ParentResized(QSize clientSize);
    void ApplyParentFont();
    void ApplyParentColor();
    void ApplyPalette();

    QWidget *widget_;
    TWinControl *parent_ = nullptr;
    qint32 left_ = 0;
    qint32 top_ = 0;
    qint32 width_ = 0;
    qint32 height_ = 0;
    QString caption_;
    bool enabled_ = true;
    bool visible_ = true;
    TAnchors anchors_;
    // The bounds and the parent's client size the anchors keep distances from.
    QRect anchorBounds_;
    QSize anchorParentSize_;
    bool anchorMove_ = false;
    TFont *font_;
    bool parentFont_ = true;
    bool applyingParentFont_ = false;
    TColor color_ = clWindow;
    bool parentColor_ = true;
    bool applyingParentColor_ = false;
    bool captionFollowsName_ = false;
    bool clickOnMouse_ = false;
    bool mousePressed_ = false;
};

using TAnchorKind = TControl::TAnchorKind;
using TAnchors = TControl::TAnchors;
using TAlignment = TControl::TAlignment;
using enum TControl::TAnchorKind;
using enum TControl::TAlignment;

} // namespace zel

Q_DECLARE_OPERATORS_FOR_FLAGS(zel::TControl::TAnchors)
