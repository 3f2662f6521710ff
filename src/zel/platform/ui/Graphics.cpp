/*
 * Converts stored colour numbers into colours Qt can paint with, and reports the screen
 * resolution. ColorToQColor settles the two special values first, then hands system colours to
 * systemColor, which reads the palette, and finally unpacks plain RGB values. Independently of
 * that, a static initialiser registers the names of the colours and font character sets, so that
 * they can be matched with their numbers.
 */
#include <zel/platform/ui/Graphics.h>

#include <zel/platform/core/private/PropertyInfo.h>

#include <QGuiApplication>
#include <QScreen>

namespace zel {

namespace {

// Maps the low byte of a system colour to a palette role. Several classic colours share one role
// because the palette has fewer distinctions, so converting to QColor can't be reversed. Where a
// case names no colour group, the palette's current group applies, so the result follows the state
// the palette was prepared for.
QColor systemColor(quint8 index, const QPalette &palette, QPalette::ColorRole role)
{
    switch (index) {
    case 0x05: // clWindow
        return palette.color(QPalette::Base);
    case 0x06: // clWindowFrame
    case 0x15: // cl3DDkShadow
        return palette.color(QPalette::Shadow);
    case 0x07: // clMenuText
    case 0x08: // clWindowText
    case 0x09: // clCaptionText
        return palette.color(QPalette::WindowText);
    case 0x0D: // clHighlight
    // Active caption colours and hot or selected items all take the highlight colour.
    case 0x02: // clActiveCaption
    case 0x1A: // clHotLight
    case 0x1B: // clGradientActiveCaption
    case 0x1D: // clMenuHighlight
        return palette.color(QPalette::Highlight);
    case 0x0E: // clHighlightText
        return palette.color(QPalette::HighlightedText);
    case 0x0F: // clBtnFace
    case 0x04: // clMenu
    case 0x1E: // clMenuBar
        return palette.color(QPalette::Button);
    case 0x10: // clBtnShadow
        return palette.color(QPalette::Dark);
    case 0x11: // clGrayText
        // The Disabled group is named explicitly, so the text comes out greyed even when the
        // palette's current group is Active.
        return palette.color(QPalette::Disabled, QPalette::Text);
    case 0x12: // clBtnText
        return palette.color(QPalette::ButtonText);
    case 0x13: // clInactiveCaptionText
        // As with grey text, the group is fixed here and doesn't depend on the palette's current
        // one.
        return palette.color(QPalette::Inactive, QPalette::WindowText);
    case 0x14: // clBtnHighlight
        return palette.color(QPalette::Light);
    case 0x16: // cl3DLight
        return palette.color(QPalette::Midlight);
    case 0x17: // clInfoText
        return palette.color(QPalette::ToolTipText);
    case 0x18: // clInfoBk
        return palette.color(QPalette::ToolTipBase);
    // Indexes without a case, such as 0x00 (clScrollBar), 0x03 (clInactiveCaption) and 0x0C
    // (clAppWorkSpace), fall back to the role the caller is painting, just as clDefault does.
    default:
        return palette.color(role);
    }
}

// The lambda runs once, when the statics of this unit are initialised; the bool exists only to
// give it something to initialise. A new colour constant needs a row here to be known by name.
// clLtGray and clDkGray repeat the values of clSilver and clGray, so two names stand for one
// number in both cases.
[[maybe_unused]] const bool identsRegistered = [] {
    RegisterIntegerConsts(QMetaType::fromType<TColor>(),
                          {{"clBlack", clBlack},
                           {"clMaroon", clMaroon},
                           {"clGreen", clGreen},
                           {"clOlive", clOlive},
                           {"clNavy", clNavy},
                           {"clPurple", clPurple},
                           {"clTeal", clTeal},
                           {"clGray", clGray},
                           {"clSilver", clSilver},
                           {"clRed", clRed},
                           {"clLime", clLime},
                           {"clYellow", clYellow},
                           {"clBlue", clBlue},
                           {"clFuchsia", clFuchsia},
                           {"clAqua", clAqua},
                           {"clWhite", clWhite},
                           {"clMoneyGreen", clMoneyGreen},
                           {"clSkyBlue", clSkyBlue},
                           {"clCream", clCream},
                           {"clMedGray", clMedGray},
                           {"clActiveBorder", clActiveBorder},
                           {"clActiveCaption", clActiveCaption},
                           {"clAppWorkSpace", clAppWorkSpace},
                           {"clBackground", clBackground},
                           {"clBtnFace", clBtnFace},
                           {"clBtnHighlight", clBtnHighlight},
                           {"clBtnShadow", clBtnShadow},
                           {"clBtnText", clBtnText},
                           {"clCaptionText", clCaptionText},
                           {"clDefault", clDefault},
                           {"clGradientActiveCaption", clGradientActiveCaption},
                           {"clGradientInactiveCaption", clGradientInactiveCaption},
                           {"clGrayText", clGrayText},
                           {"clHighlight", clHighlight},
                           {"clHighlightText", clHighlightText},
                           {"clHotLight", clHotLight},
                           {"clInactiveBorder", clInactiveBorder},
                           {"clInactiveCaption", clInactiveCaption},
                           {"clInactiveCaptionText", clInactiveCaptionText},
                           {"clInfoBk", clInfoBk},
                           {"clInfoText", clInfoText},
                           {"clMenu", clMenu},
                           {"clMenuBar", clMenuBar},
                           {"clMenuHighlight", clMenuHighlight},
                           {"clMenuText", clMenuText},
                           {"clNone", clNone},
                           {"clScrollBar", clScrollBar},
                           {"cl3DDkShadow", cl3DDkShadow},
                           {"cl3DLight", cl3DLight},
                           {"clWindow", clWindow},
                           {"clWindowFrame", clWindowFrame},
                           {"clWindowText", clWindowText},
                           {"clLtGray", clLtGray},
                           {"clDkGray", clDkGray}});
    // Registered under its own type, so a number such as 2 is SYMBOL_CHARSET here and is not
    // confused with a colour of the same value.
    RegisterIntegerConsts(QMetaType::fromType<TFontCharset>(),
                          {{"ANSI_CHARSET", ANSI_CHARSET},
                           {"DEFAULT_CHARSET", DEFAULT_CHARSET},
                           {"SYMBOL_CHARSET", SYMBOL_CHARSET},
                           {"MAC_CHARSET", MAC_CHARSET},
                           {"SHIFTJIS_CHARSET", SHIFTJIS_CHARSET},
                           {"HANGEUL_CHARSET", HANGEUL_CHARSET},
                           {"JOHAB_CHARSET", JOHAB_CHARSET},
                           {"GB2312_CHARSET", GB2312_CHARSET},
                           {"CHINESEBIG5_CHARSET", CHINESEBIG5_CHARSET},
                           {"GREEK_CHARSET", GREEK_CHARSET},
                           {"TURKISH_CHARSET", TURKISH_CHARSET},
                           {"VIETNAMESE_CHARSET", VIETNAMESE_CHARSET},
                           {"HEBREW_CHARSET", HEBREW_CHARSET},
                           {"ARABIC_CHARSET", ARABIC_CHARSET},
                           {"BALTIC_CHARSET", BALTIC_CHARSET},
                           {"RUSSIAN_CHARSET", RUSSIAN_CHARSET},
                           {"THAI_CHARSET", THAI_CHARSET},
                           {"EASTEUROPE_CHARSET", EASTEUROPE_CHARSET},
                           {"OEM_CHARSET", OEM_CHARSET}});
    return true;
}();

} // namespace

QColor ColorToQColor(TColor color, const QPalette &palette, QPalette::ColorRole role)
{
    // System colours are negative as qint32; the unsigned copy lets the masks and shifts below
    // work on the plain bit pattern.
    const auto value = quint32(color);
    // Both special values must be tested before the bytes are taken apart: 0x1FFFFFFF would
    // otherwise come out as white and 0x20000000 as black.
    if (color == clNone)
        return Qt::transparent;
    if (color == clDefault)
        return palette.color(role);
    // The whole top byte has to be 0xFF. clBtnFace, 0xFF00000F, passes the test and gives index
    // 0x0F, hence the Button role; the two middle bytes are ignored.
    if ((value & 0xFF000000) == 0xFF000000)
        return systemColor(quint8(value & 0xFF), palette, role);
    // Red is in the lowest byte, the reverse of the usual RRGGBB notation: clSkyBlue, 0xF0CAA6,
    // gives red 0xA6 (166), green 0xCA (202) and blue 0xF0 (240).
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

int ScreenPixelsPerInch()
{
    // The vertical resolution is used, and it may be fractional, so it is rounded: 143.9 becomes
    // 144.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        return qRound(screen->logicalDotsPerInchY());
    return 96;
}

} // namespace zel
