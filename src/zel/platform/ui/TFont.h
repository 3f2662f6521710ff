#pragma once

#include <zel/platform/ui/Graphics.h>

#include <zel/platform/core/TNotifyEvent.h>
#include <zel/platform/core/TPersistent.h>

#include <QFont>

namespace zel {

// The font of a control: stored under the control as Font.Charset, Font.Color, Font.Height,
// Font.Name and Font.Style. A negative Height is the character height in pixels, a positive one
// the cell height; Size is the height in points and is not stored.
class TFont : public TPersistent
{
    Q_OBJECT

public:
    enum TFontStyle { fsBold = 0x1, fsItalic = 0x2, fsUnderline = 0x4, fsStrikeOut = 0x8 };
    Q_DECLARE_FLAGS(TFontStyles, TFontStyle)
    Q_FLAG(TFontStyles)
    enum TFontPitch { fpDefault, fpVariable, fpFixed };
    Q_ENUM(TFontPitch)

private:
    Q_PROPERTY(zel::TFontCharset Charset READ Charset WRITE SetCharset)
    Q_PROPERTY(zel::TColor Color READ Color WRITE SetColor)
    Q_PROPERTY(qint32 Height READ Height WRITE SetHeight)
    Q_PROPERTY(QString Name READ Name WRITE SetName)
    Q_PROPERTY(zel::TFont::TFontPitch Pitch READ Pitch WRITE SetPitch)
    Q_CLASSINFO("default:Pitch", "fpDefault")
    Q_PROPERTY(qint32 Size READ Size WRITE SetSize STORED false)
    Q_PROPERTY(zel::TFont::TFontStyles Style READ Style WRITE SetStyle)

public:
    explicit TFont(QObject *parent = nullptr);

    TFontCharset Charset() const { return charset_; }
    void SetCharset(TFontCharset charset);
    TColor Color() const { return color_; }
    void SetColor(TColor color);
    qint32 Height() const { return height_; }
    void SetHeight(qint32 height);
    const QString &Name() const { return name_; }
    void SetName(const QString &name);
    TFontPitch Pitch() const { return pitch_; }
    void SetPitch(TFontPitch pitch);
    qint32 Size() const;
    void SetSize(qint32 points);
    TFontStyles Style() const { return style_; }
    void SetStyle(TFontStyles style);

    // The font to show: a classic interface font becomes the carried font of its metrics.
    QFont ToQFont() const;
    void Assign(const TPersistent *source) override;

    // Called after every change, with the font as sender.
    TNotifyEvent OnChange;

private:
    void Changed();

    TFontCharset charset_ = DEFAULT_CHARSET;
    TColor color_ = clWindowText;
    qint32 height_ = -11;
    QString name_ = QStringLiteral("MS Sans Serif");
    TFontPitch pitch_ = fpDefault;
    TFontStyles style_;
};

using TFontStyle = TFont::TFontStyle;
using TFontStyles = TFont::TFontStyles;
using TFontPitch = TFont::TFontPitch;
using enum TFont::TFontStyle;
using enum TFont::TFontPitch;

} // namespace zel

Q_DECLARE_OPERATORS_FOR_FLAGS(zel::TFont::TFontStyles)
