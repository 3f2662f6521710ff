/*
 * Shows a caption in a QLabel and fits the control's bounds to it. Changes of caption, font,
 * wrapping or AutoSize end in AdjustBounds, which measures the text and sets the new size. While
 * the label is loading nothing is measured; Loaded does it once at the end.
 */
#include <zel/platform/ui/TLabel.h>

#include <zel/platform/core/ClassRegistry.h>

#include <QFontMetrics>
#include <QLabel>

namespace zel {

namespace {

[[maybe_unused]] const bool registered = (RegisterClass<TLabel>(), true);

Qt::Alignment toQt(TAlignment alignment)
{
    switch (alignment) {
    case taRightJustify:
        return Qt::AlignRight | Qt::AlignTop;
    case taCenter:
        return Qt::AlignHCenter | Qt::AlignTop;
    case taLeftJustify:
        break;
    }
    return Qt::AlignLeft | Qt::AlignTop;
}

} // namespace

TLabel::TLabel(TComponent *AOwner)
    : TControl(AOwner, new QLabel)
{
    SetCaptionFollowsName(true);
    SetClickOnMouse(true);
    Label()->setTextFormat(Qt::PlainText);
    Label()->setAlignment(toQt(alignment_));
    SetBounds(0, 0, 65, 17);
    // Applies the colour once at the start, as no setter has run yet.
    ColorChanged();
    AdjustBounds();
}

QLabel *TLabel::Label() const
{
    return static_cast<QLabel *>(Widget());
}

void TLabel::SetAlignment(TAlignment alignment)
{
    if (alignment == alignment_)
        return;
    alignment_ = alignment;
    Label()->setAlignment(toQt(alignment));
}

void TLabel::SetAutoSize(bool autoSize)
{
    if (autoSize == autoSize_)
        return;
    autoSize_ = autoSize;
    AdjustBounds();
}

void TLabel::SetTransparent(bool transparent)
{
    transparent_ = transparent;
    ColorChanged();
}

void TLabel::SetWordWrap(bool wordWrap)
{
    if (wordWrap == wordWrap_)
        return;
    wordWrap_ = wordWrap;
    Label()->setWordWrap(wordWrap);
    AdjustBounds();
}

void TLabel::Loaded()
{
    // The base call comes first, and AdjustBounds then measures with the stored properties in
    // place.
    TControl::Loaded();
    AdjustBounds();
}

void TLabel::TextChanged()
{
    Label()->setText(Caption());
    AdjustBounds();
}

void TLabel::FontChanged()
{
    TControl::FontChanged();
    AdjustBounds();
}

void TLabel::AdjustBounds()
{
    if (!autoSize_ || Loading())
        return;
    // Measures with the widget's own font, so FontChanged calls the base class before it comes
    // here.
    const QFontMetrics metrics(Label()->font());
    // An empty caption still has the height of a line.
    const QString text = Caption().isEmpty() ? QStringLiteral(" ") : Caption();
    const int flags = Qt::TextExpandTabs | (wordWrap_ ? Qt::TextWordWrap : 0);
    // Without wrapping the area is practically unlimited, so only line breaks in the caption start
    // new lines.
    const QRect area(0, 0, wordWrap_ ? qMax(Width(), 1) : QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    const QSize size = metrics.boundingRect(area, flags, text).size();
    const int width = wordWrap_ ? Width() : size.width();
    // With Left 100 and Width 65, a right-aligned text 40 wide moves Left to 125, and the right
    // edge stays at 165.
    const int left = alignment_ == taRightJustify && !wordWrap_ ? Left() + Width() - width : Left();
    SetBounds(left, Top(), width, size.height());
}

} // namespace zel
