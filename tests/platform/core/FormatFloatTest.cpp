/*
 * Checks the text FormatFloat makes of a number from a picture format. A table gives each format
 * and value with the text expected under French and under American settings, so one loop shows
 * that digits, rounding and sections come from the format and the separators from the settings
 * passed in. The second test passes no settings and installs an override first, which shows where
 * the separators come from by default.
 */
#include <zel/platform/core/FormatFloat.h>
#include <zel/platform/core/TFormatSettings.h>

#include <gtest/gtest.h>

namespace zel {
namespace {

// French groups its thousands with a narrow no-break space.
const QString frenchGroup = QStringLiteral("\u00A0");

TEST(FormatFloat, RendersTheClassicFormatsWithTheSettingsSeparators)
{
    const TFormatSettings french{QLocale(QLocale::French, QLocale::France)};
    const TFormatSettings american{QLocale(QLocale::English, QLocale::UnitedStates)};
    const struct
    {
        // Held as UTF-8 and decoded in the loop, since some formats carry text outside ASCII, such
        // as the euro sign.
        const char *format;
        double value;
        QString french, american;
    } cases[] = {
        {"#,##0.00", 1911.23, "1" + frenchGroup + "911,23", "1,911.23"},
        {"#,##0.00", 524.6, "524,60", "524.60"},
        {"#,##0.00", -1234567.5, "-1" + frenchGroup + "234" + frenchGroup + "567,50",
         "-1,234,567.50"},
        {"#,##0", 1234567.49, "1" + frenchGroup + "234" + frenchGroup + "567", "1,234,567"},
        {"0.00 €", 12.5, QString::fromUtf8("12,50 €"), QString::fromUtf8("12.50 €")},
        {"0.00 €", -3, QString::fromUtf8("-3,00 €"), QString::fromUtf8("-3.00 €")},
        {"0.###", 1.5, "1,5", "1.5"},
        {"0.###", 2, "2", "2"},
        {"0.0#", 2.125, "2,13", "2.13"},
        {"#.##", 0.5, ",5", ".5"},
        {"000", 7, "007", "007"},
        {"'Total : '0.00", 3.25, "Total : 3,25", "Total : 3.25"},
        {"\"n° \"0", 42, QString::fromUtf8("n° 42"), QString::fromUtf8("n° 42")},
        // Sections: positive; negative, without its sign; zero.
        {"0.00;(0.00);zéro", 5, "5,00", "5.00"},
        {"0.00;(0.00);zéro", -5, "(5,00)", "(5.00)"},
        {"0.00;(0.00);zéro", 0, QString::fromUtf8("zéro"), QString::fromUtf8("zéro")},
        {"0.00;;zéro", -5, "-5,00", "-5.00"},
        // What rounds to zero is zero, without a sign.
        {"0.00", -0.001, "0,00", "0.00"},
        {"0.00;(0.00);-", -0.001, "-", "-"},
    };
    // 2.125 is an exact tie in binary, so "2.13" under 0.0# shows that it goes up and not to the
    // even 2.12.
    for (const auto &c : cases) {
        const QString format = QString::fromUtf8(c.format);
        EXPECT_EQ(FormatFloat(format, c.value, french), c.french) << c.format << " " << c.value;
        EXPECT_EQ(FormatFloat(format, c.value, american), c.american) << c.format << " " << c.value;
    }
}

TEST(FormatFloat, ReadsTheProcessSettings)
{
    TFormatSettings settings{QLocale(QLocale::French, QLocale::France)};
    settings.SetDecimalSeparator(QStringLiteral("·"));
    settings.SetThousandSeparator(QStringLiteral("'"));
    // A named object, so that it is still alive when FormatFloat, called without settings, looks
    // up the separators.
    const TFormatSettingsOverride override(settings);
    EXPECT_EQ(FormatFloat(QStringLiteral("#,##0.00"), 1911.23), QStringLiteral("1'911·23"));
}

} // namespace
} // namespace zel
