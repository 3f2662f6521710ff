/*
 * A container control whose widget paints itself from the panel's fields. PanelWidget keeps a
 * pointer back to its TPanel and reads bevels, border, alignment and caption at each paint, so the
 * setters just store a value and ask for a repaint. Painting runs inside Guarded, as it is called
 * from Qt's event handling.
 */
#include <zel/platform/ui/TPanel.h>

#include <zel/platform/ui/private/ExceptionGuard.h>

#include <zel/platform/core/ClassRegistry.h>

#include <QFrame>
#include <QPainter>
#include <qdrawutil.h>

namespace zel {

// Paints the panel: its bevels from the outside in, then its caption inside them.
class PanelWidget : public QFrame
{
public:
    // Null until the TPanel constructor sets it; until then only the plain QFrame is painted.
    TPanel *panel = nullptr;

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QFrame::paintEvent(event);
        if (panel != nullptr)
            Guarded(panel, [this] { Paint(); });
    }

private:
    void Paint()
    {
        QPainter painter(this);
        QRect area = rect();
        // Shrinks the area by the bevel width on each side for every cut but bvNone. bvSpace takes
        // the room without drawing anything.
        auto bevel = [&](TBevelCut cut) {
            if (cut == bvLowered || cut == bvRaised)
                qDrawShadePanel(&painter, area, palette(), cut == bvLowered, panel->bevelWidth_);
            if (cut != bvNone)
                area.adjust(panel->bevelWidth_, panel->bevelWidth_, -panel->bevelWidth_,
                            -panel->bevelWidth_);
        };
        // The order matters, as each step starts from the area the last one left. A new panel of
        // 185 by 41 loses 1 pixel per side to the outer bevel, which leaves 183 by 39 for the
        // caption.
        bevel(panel->bevelOuter_);
        area.adjust(panel->borderWidth_, panel->borderWidth_, -panel->borderWidth_,
                    -panel->borderWidth_);
        bevel(panel->bevelInner_);
        if (panel->Caption().isEmpty())
            return;
        Qt::Alignment alignment = Qt::AlignVCenter;
        switch (panel->alignment_) {
        case taLeftJustify:
            alignment |= Qt::AlignLeft;
            break;
        case taRightJustify:
            alignment |= Qt::AlignRight;
            break;
        case taCenter:
            alignment |= Qt::AlignHCenter;
            break;
        }
        painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled,
                                       QPalette::WindowText));
        painter.drawText(area, int(alignment) | Qt::TextSingleLine, panel->Caption());
    }
};

namespace {

[[maybe_unused]] const bool registered = (RegisterClass<TPanel>(), true);

} // namespace

TPanel::TPanel(TComponent *AOwner)
    : TWinControl(AOwner, new PanelWidget, Qt::NoFocus)
{
    // The widget is created before the TPanel members exist, so the link back is made here.
    static_cast<PanelWidget *>(Widget())->panel = this;
    SetCaptionFollowsName(true);
    SetBounds(0, 0, 185, 41);
}

void TPanel::SetAlignment(TAlignment alignment)
{
    alignment_ = alignment;
    Widget()->update();
}

void TPanel::SetBevelInner(TBevelCut bevel)
{
    bevelInner_ = bevel;
    Widget()->update();
}

void TPanel::SetBevelOuter(TBevelCut bevel)
{
    bevelOuter_ = bevel;
    Widget()->update();
}

void TPanel::SetBevelWidth(qint32 width)
{
    // A bevel is at least 1 pixel wide; bvNone is the way to have none.
    bevelWidth_ = qMax(width, 1);
    Widget()->update();
}

void TPanel::SetBorderWidth(qint32 width)
{
    borderWidth_ = qMax(width, 0);
    Widget()->update();
}

void TPanel::TextChanged()
{
    Widget()->update();
}

} // namespace zel
