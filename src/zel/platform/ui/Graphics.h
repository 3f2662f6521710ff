#pragma once

#include <QColor>
#include <QPalette>
#include <QtGlobal>

namespace zel {

// A colour as the classic platform stores it: 0x00BBGGRR for an RGB value, 0xFF0000nn for the
// system colour nn, and two special values. Streams hold the identifiers (clBtnFace), registered
// for this type.
enum TColor : qint32 {
    clScrollBar = qint32(0xFF000000),
    clBackground = qint32(0xFF000001),
    clActiveCaption = qint32(0xFF000002),
    clInactiveCaption = qint32(0xFF000003),
    clMenu = qint32(0xFF000004),
    clWindow = qint32(0xFF000005),
    clWindowFrame = qint32(0xFF000006),
    clMenuText = qint32(0xFF000007),
    clWindowText = qint32(0xFF000008),
    clCaptionText = qint32(0xFF000009),
    clActiveBorder = qint32(0xFF00000A),
    clInactiveBorder = qint32(0xFF00000B),
    clAppWorkSpace = qint32(0xFF00000C),
    clHighlight = qint32(0xFF00000D),
    clHighlightText = qint32(0xFF00000E),
    clBtnFace = qint32(0xFF00000F),
    clBtnShadow = qint32(0xFF000010),
    clGrayText = qint32(0xFF000011),
    clBtnText = qint32(0xFF000012),
    clInactiveCaptionText = qint32(0xFF000013),
    clBtnHighlight = qint32(0xFF000014),
    cl3DDkShadow = qint32(0xFF000015),
    cl3DLight = qint32(0xFF000016),
    clInfoText = qint32(0xFF000017),
    clInfoBk = qint32(0xFF000018),
    clHotLight = qint32(0xFF00001A),
    clGradientActiveCaption = qint32(0xFF00001B),
    clGradientInactiveCaption = qint32(0xFF00001C),
    clMenuHighlight = qint32(0xFF00001D),
    clMenuBar = qint32(0xFF00001E),

    clBlack = 0x000000,
    clMaroon = 0x000080,
    clGreen = 0x008000,
    clOlive = 0x008080,
    clNavy = 0x800000,
    clPurple = 0x800080,
    clTeal = 0x808000,
    clGray = 0x808080,
    clSilver = 0xC0C0C0,
    clRed = 0x0000FF,
    clLime = 0x00FF00,
    clYellow = 0x00FFFF,
    clBlue = 0xFF0000,
    clFuchsia = 0xFF00FF,
    clAqua = 0xFFFF00,
    clLtGray = 0xC0C0C0,
    clDkGray = 0x808080,
    clWhite = 0xFFFFFF,
    clMoneyGreen = 0xC0DCC0,
    clSkyBlue = 0xF0CAA6,
    clCream = 0xF0FBFF,
    clMedGray = 0xA4A0A0,

    clNone = 0x1FFFFFFF,
    clDefault = 0x20000000,
};

// The character set of a font, kept so that descriptions keep it; text itself is Unicode.
enum TFontCharset : quint8 {
    ANSI_CHARSET = 0,
    DEFAULT_CHARSET = 1,
    SYMBOL_CHARSET = 2,
    MAC_CHARSET = 77,
    SHIFTJIS_CHARSET = 128,
    HANGEUL_CHARSET = 129,
    JOHAB_CHARSET = 130,
    GB2312_CHARSET = 134,
    CHINESEBIG5_CHARSET = 136,
    GREEK_CHARSET = 161,
    TURKISH_CHARSET = 162,
    VIETNAMESE_CHARSET = 163,
    HEBREW_CHARSET = 177,
    ARABIC_CHARSET = 178,
    BALTIC_CHARSET = 186,
    RUSSIAN_CHARSET = 204,
    THAI_CHARSET = 222,
    EASTEUROPE_CHARSET = 238,
    OEM_CHARSET = 255,
};

// The colour to paint for color: an RGB value as it is, a system colour from palette (the
// widget's), clNone transparent, clDefault the colour of role in palette.
QColor ColorToQColor(TColor color, const QPalette &palette, QPalette::ColorRole role);

// The logical resolution of the primary screen; 96 while there is none.
int ScreenPixelsPerInch();

} // namespace zel
