/*
 * Holds the attributes of a font and turns them into a QFont on request. The setters store a value
 * and report through Changed only when it differs from the one held, so setting the same value
 * twice raises one OnChange.
 */
#include <zel/platform/ui/TFont.h>

#include <zel/platform/ui/private/ClassicFonts.h>

#include <cmath>

namespace zel {

namespace {

// a * b / c rounded to the nearest integer, halves away from zero.
qint32 mulDiv(qint32 a, qint32 b, qint32 c)
{
    return qint32(std::lround(double(a) * b / c));
}

} // namespace

TFont::TFont(QObject *parent)
    : TPersistent(parent)
{}

void TFont::SetCharset(TFontCharset charset)
{
    if (charset == charset_)
        return;
    charset_ = charset;
    Changed();
}

void TFont::SetColor(TColor color)
{
    if (color == color_)
        return;
    color_ = color;
    Changed();
}

void TFont::SetHeight(qint32 height)
{
    if (height == height_)
        return;
    height_ = height;
    Changed();
}

void TFont::SetName(const QString &name)
{
    // An empty name is ignored and the old one stays.
    if (name == name_ || name.isEmpty())
        return;
    name_ = name;
    Changed();
}

void TFont::SetPitch(TFontPitch pitch)
{
    if (pitch == pitch_)
        return;
    pitch_ = pitch;
    Changed();
}

qint32 TFont::Size() const
{
    // At 96 pixels per inch, Height -11 gives 11 * 72 / 96 = 8.25, so Size 8.
    return mulDiv(height_ < 0 ? -height_ : height_, 72, ScreenPixelsPerInch());
}

void TFont::SetSize(qint32 points)
{
    // At 96 pixels per inch, 8 points give 10.67, rounded to 11 and stored as -11.
    SetHeight(-mulDiv(points, ScreenPixelsPerInch(), 72));
}

void TFont::SetStyle(TFontStyles style)
{
    if (style == style_)
        return;
    style_ = style;
    Changed();
}

QFont TFont::ToQFont() const
{
    // Height 0 sets no pixel size, which leaves Qt's default size. Charset and colour do not enter
    // the QFont.
    QFont font(ClassicFonts::FamilyFor(name_));
    if (height_ != 0)
        font.setPixelSize(height_ < 0 ? -height_ : height_);
    font.setBold(style_.testFlag(fsBold));
    font.setItalic(style_.testFlag(fsItalic));
    font.setUnderline(style_.testFlag(fsUnderline));
    font.setStrikeOut(style_.testFlag(fsStrikeOut));
    if (pitch_ == fpFixed)
        font.setStyleHint(QFont::TypeWriter);
    return font;
}

void TFont::Assign(const TPersistent *source)
{
    const auto *other = qobject_cast<const TFont *>(source);
    if (other == nullptr) {
        TPersistent::Assign(source);
        return;
    }
    if (other == this)
        return;
    // The fields are copied directly, not through the setters, so OnChange fires once for the
    // whole font.
    charset_ = other->charset_;
    color_ = other->color_;
    height_ = other->height_;
    name_ = other->name_;
    pitch_ = other->pitch_;
    style_ = other->style_;
    Changed();
}

void TFont::Changed()
{
    OnChange(this);
}

} // namespace zel
