/*
 * Keeps a control's bounds, caption, font and colours in its own fields and pushes them to one Qt
 * widget. A typical setter drops an equal value, stores the new one, then applies it from the
 * fields. Events travel the other way, from the widget through eventFilter to WidgetEvent. A
 * parent hands down its font, colour and size, with a flag set meanwhile so that the change is not
 * taken for the control's own.
 */
#include <zel/platform/ui/TControl.h>

#include <zel/platform/ui/TWinControl.h>
#include <zel/platform/ui/private/ExceptionGuard.h>

#include <zel/platform/core/Exceptions.h>

#include <QApplication>
#include <QHash>
#include <QMouseEvent>
#include <QWidget>

namespace zel {

namespace {

QHash<const QWidget *, TControl *> &controlsByWidget()
{
    static QHash<const QWidget *, TControl *> controls;
    return controls;
}

} // namespace

TControl::TControl(TComponent *AOwner, QWidget *widget)
    : TComponent(AOwner)
    , widget_(widget)
    , anchors_(TAnchors(akLeft) | akTop)
    , font_(new TFont(this))
{
    controlsByWidget().insert(widget_, this);
    widget_->installEventFilter(this);
    font_->OnChange = [this](TObject *) { FontChanged(); };
    // FontChanged would clear parentFont_, so the first font and palette are applied directly.
    // Virtual calls made here reach TControl's own BackgroundRole and Opaque, not those of a
    // derived class.
    widget_->setFont(font_->ToQFont());
    ApplyPalette();
}

TControl::~TControl()
{
    BeginDestroy();
    if (parent_ != nullptr)
        parent_->RemoveControl(this);
    controlsByWidget().remove(widget_);
    delete widget_;
}

void TControl::BeginDestroy()
{
    Include(csDestroying);
}

TControl *TControl::FromWidget(const QWidget *widget)
{
    return controlsByWidget().value(widget, nullptr);
}

void TControl::SetBounds(qint32 left, qint32 top, qint32 width, qint32 height)
{
    // Clamped before the comparison, so asking a control of width 0 for -5 counts as no change.
    width = qMax(width, 0);
    height = qMax(height, 0);
    if (left == left_ && top == top_ && width == width_ && height == height_)
        return;
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
    ApplyBounds();
    UpdateAnchorRules();
}

void TControl::UpdateBoundsRect(const QRect &bounds)
{
    left_ = bounds.x();
    top_ = bounds.y();
    width_ = bounds.width();
    height_ = bounds.height();
}

void TControl::ApplyBounds()
{
    widget_->setGeometry(left_, top_, width_, height_);
}

void TControl::SetParent(TWinControl *parent)
{
    if (parent == parent_)
        return;
    // The walk up runs before anything changes, so a refused move leaves the old parent in place.
    // With A holding B, A.SetParent(B) visits B, then A, and throws.
    for (TControl *p = parent; p != nullptr; p = p->parent_)
        if (p == this)
            throw EInvalidOperation(
                QStringLiteral("%1 cannot be placed inside itself or one of its children")
                    .arg(Name().isEmpty() ? ClassName() : Name()));
    if (parent_ != nullptr)
        parent_->RemoveControl(this);
    widget_->setParent(parent != nullptr ? parent->Widget() : nullptr);
    if (parent != nullptr) {
        // InsertControl comes before the two calls below, which read parent_; this method does not
        // set that field itself.
        parent->InsertControl(this);
        ApplyParentFont();
        ApplyParentColor();
    }
    // QWidget::setParent hides the widget and can move it, so bounds and visibility are applied
    // again. Without a parent the widget would be a window of its own, so it stays hidden while
    // visible_ keeps its value.
    ApplyBounds();
    widget_->setVisible(visible_ && parent != nullptr);
    UpdateAnchorRules();
}

TComponent *TControl::GetParentComponent() const
{
    return parent_;
}

void TControl::SetParentComponent(TComponent *parent)
{
    if (auto *winControl = qobject_cast<TWinControl *>(parent))
        SetParent(winControl);
}

void TControl::SetCaption(const QString &caption)
{
    if (caption == caption_)
        return;
    caption_ = caption;
    TextChanged();
}

void TControl::SetEnabled(bool enabled)
{
    if (enabled == enabled_)
        return;
    enabled_ = enabled;
    widget_->setEnabled(enabled);
}

void TControl::SetVisible(bool visible)
{
    if (visible == visible_)
        return;
    visible_ = visible;
    widget_->setVisible(visible && parent_ != nullptr);
}

void TControl::SetAnchors(TAnchors anchors)
{
    if (anchors == anchors_)
        return;
    anchors_ = anchors;
    UpdateAnchorRules();
}

void TControl::UpdateAnchorRules()
{
    // A move made by ParentResized keeps the old baseline, and while loading none is taken; Loaded
    // asks for it afterwards.
    if (anchorMove_ || Loading())
        return;
    anchorBounds_ = BoundsRect();
    anchorParentSize_ = parent_ != nullptr ? parent_->ClientSize() : QSize();
}

// Works from the baseline, not the current bounds, so rounding and clamping do not build up: a
// control 100 wide with both side anchors shrinks to 0 when its parent goes from 300 to 150, and
// is 100 again at 300.
void TControl::ParentResized(QSize clientSize)
{
    if (anchors_ == (TAnchors(akLeft) | akTop) || !anchorParentSize_.isValid())
        return;
    // One axis: the start and the length the anchors ask for.
    auto follow = [](bool nearSide, bool farSide, int start, int length, int oldSize,
                     int newSize) -> std::pair<int, int> {
        const int growth = newSize - oldSize;
        if (farSide && nearSide)
            return {start, length + growth};
        if (farSide)
            return {start + growth, length};
        // With neither anchor the centre is scaled: start 100, length 50 and a parent going from
        // 300 to 600 give 125 * 600 / 300 - 25 = 225. The product is 64-bit to avoid overflow, and
        // an old size of 0 leaves the start alone.
        if (!nearSide && oldSize > 0)
            return {int(qint64(start + length / 2) * newSize / oldSize) - length / 2, length};
        return {start, length};
    };
    const auto [left, width] =
        follow(anchors_.testFlag(akLeft), anchors_.testFlag(akRight), anchorBounds_.left(),
               anchorBounds_.width(), anchorParentSize_.width(), clientSize.width());
    const auto [top, height] =
        follow(anchors_.testFlag(akTop), anchors_.testFlag(akBottom), anchorBounds_.top(),
               anchorBounds_.height(), anchorParentSize_.height(), clientSize.height());
    anchorMove_ = true;
    try {
        SetBounds(left, top, width, height);
    } catch (...) {
        anchorMove_ = false;
        throw;
    }
    anchorMove_ = false;
}

void TControl::SetParentFont(bool parentFont)
{
    if (parentFont == parentFont_)
        return;
    parentFont_ = parentFont;
    if (parentFont)
        ApplyParentFont();
}

void TControl::ApplyParentFont()
{
    if (!parentFont_ || parent_ == nullptr)
        return;
    // The flag lets FontChanged tell the parent's font from one set on the control, which ends
    // ParentFont.
    applyingParentFont_ = true;
    font_->Assign(parent_->Font());
    applyingParentFont_ = false;
}

void TControl::FontChanged()
{
    if (!applyingParentFont_)
        parentFont_ = false;
    widget_->setFont(font_->ToQFont());
    ApplyPalette();
}

void TControl::SetColor(TColor color)
{
    if (color == color_)
        return;
    color_ = color;
    if (!applyingParentColor_)
        parentColor_ = false;
    ColorChanged();
}

void TControl::SetParentColor(bool parentColor)
{
    if (parentColor == parentColor_)
        return;
    parentColor_ = parentColor;
    if (parentColor)
        ApplyParentColor();
    // Needed even if the colour stayed the same, because Opaque depends on parentColor_.
    ColorChanged();
}

void TControl::ApplyParentColor()
{
    if (!parentColor_ || parent_ == nullptr)
        return;
    applyingParentColor_ = true;
    SetColor(parent_->Color());
    applyingParentColor_ = false;
}

void TControl::ColorChanged()
{
    ApplyPalette();
}

void TControl::ApplyPalette()
{
    // System colours come from the application's palette, not the widget's own, which may still
    // hold a colour set earlier. With clWindowText each text role keeps its own standard colour.
    const QPalette standard = QApplication::palette(widget_);
    QPalette palette = widget_->palette();
    const QPalette::ColorRole background = BackgroundRole();
    palette.setColor(background, ColorToQColor(color_, standard, background));
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(role, font_->Color() == clWindowText
                                   ? standard.color(role)
                                   : ColorToQColor(font_->Color(), standard, role));
    widget_->setPalette(palette);
    widget_->setAutoFillBackground(Opaque());
}

void TControl::SetName(const QString &name)
{
    // Compared before the name changes: a control named and captioned Button1 follows a rename to
    // OkButton, one captioned Save does not.
    const bool follow = captionFollowsName_ && !Loading() && Name() == caption_ &&
                        (Owner() == nullptr || !Owner()->ComponentState().testFlag(csLoading));
    TComponent::SetName(name);
    if (follow)
        SetCaption(name);
}

void TControl::Loaded()
{
    TComponent::Loaded();
    UpdateAnchorRules();
}

void TControl::Click()
{
    OnClick(this);
}

void TControl::Watch(QObject *object)
{
    object->installEventFilter(this);
}

void TControl::Guard(const std::function<void()> &action)
{
    if (Destroying())
        return;
    Guarded(this, action);
}

bool TControl::eventFilter(QObject *watched, QEvent *event)
{
    if (Destroying())
        return false;
    return Guarded(this, false, [&] { return WidgetEvent(watched, event); });
}

bool TControl::WidgetEvent(QObject *watched, QEvent *event)
{
    if (!clickOnMouse_ || watched != widget_)
        return false;
    if (event->type() == QEvent::MouseButtonPress) {
        // A press of another button clears the flag, so left down, right down, left up is no
        // click.
        mousePressed_ = static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton;
    } else if (event->type() == QEvent::MouseButtonRelease && mousePressed_) {
        mousePressed_ = false;
        const auto *mouse = static_cast<QMouseEvent *>(event);
        // Qt sends the release to the pressed widget even when the pointer has left it, so
        // dragging off before letting go cancels the click.
        if (mouse->button() == Qt::LeftButton &&
            widget_->rect().contains(mouse->position().toPoint()))
            Click();
    }
    return false;
}

} // namespace zel
