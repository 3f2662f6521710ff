/*
 * Tests the conversions between field values and text without a dataset: a value and a format give
 * a display text and an edit text, and typed text with a format gives a value or an EConvertError.
 * Most checks are tables of cases, run once for each system locale in frenchSystems with a
 * ProgramLocaleScope in force. A case that fails prints the locale with the value or text, since
 * the loops hide which row it was.
 */
#include "support/ProgramLocaleScope.h"

#include <zel/platform/core/Exceptions.h>
#include <zel/platform/db/FieldText.h>

#include <QDate>
#include <QDateTime>

#include <gtest/gtest.h>

namespace zel::test {
namespace {

// French groups its thousands with a narrow no-break space, as QLocale(French) writes them.
QString French(const char *text)
{
    // An underscore stands for the no-break space U+00A0, which could not be told from an ordinary
    // space in the source: "1_104,8" becomes 1, U+00A0, 104,8. No expected text can therefore
    // contain a real underscore.
    return QString::fromUtf8(text).replace(u'_', QChar(0x00A0));
}

// The same display under C as under fr_FR: the program's locale is French in both.
const char *const frenchSystems[] = {"C", "fr_FR"};

// One value with both of its texts. They differ where the display groups thousands or has a format
// of its own.
struct DisplayCase
{
    TFieldTextFormat format;
    QVariant value;
    QString display, edit;
};

// A format with neither a display nor an edit pattern, so the type and scale alone decide the
// text. With scale 0 a float shows the decimals it has, as 1104.8 gives 1104,8 in the edit text;
// with scale 2, 524.6 is filled up to 524,60.
TFieldTextFormat Plain(TFieldType type, int scale = 0)
{
    return {type, scale, {}, {}};
}

TEST(FieldText, ShowsAndEditsValuesInFrenchUnderCAsUnderFrFr)
{
    const QDateTime ordered(QDate(2026, 9, 17), QTime(14, 5));
    // Without a pattern, floats are grouped in the display but not in the edit text, and integers
    // in neither. The large integer is 2^53 + 1, which a double cannot hold, so a detour through
    // floating point would change its last digit. A date-time at midnight shows its date alone,
    // and a time shows seconds only in the case that has some. Where only a display pattern is
    // set, the edit text falls back to the plain form: 1234567.5 with scale 2 is edited as
    // 1234567,50.
    const DisplayCase cases[] = {
        {Plain(ftString), QStringLiteral("Dupont"), "Dupont", "Dupont"},
        {Plain(ftInteger), 100780, "100780", "100780"},
        {Plain(ftInteger), -42, "-42", "-42"},
        {Plain(ftLargeint), qlonglong(9007199254740993LL), "9007199254740993", "9007199254740993"},
        {Plain(ftFloat), 1104.8, French("1_104,8"), "1104,8"},
        {Plain(ftFloat), -0.25, "-0,25", "-0,25"},
        // A decimal column shows its scale.
        {Plain(ftFloat, 2), 1911.23, French("1_911,23"), "1911,23"},
        {Plain(ftFloat, 2), 524.6, "524,60", "524,60"},
        {Plain(ftFloat, 2), -1160.6, French("-1_160,60"), "-1160,60"},
        {Plain(ftFloat, 3), 2.0, "2,000", "2,000"},
        {Plain(ftBoolean), true, "Oui", "Oui"},
        {Plain(ftBoolean), false, "Non", "Non"},
        {Plain(ftDate), QDate(2026, 9, 17), "17/09/2026", "17/09/2026"},
        {Plain(ftDateTime), ordered, "17/09/2026 14:05", "17/09/2026 14:05"},
        {Plain(ftDateTime), QDateTime(QDate(2026, 9, 17), QTime(0, 0)), "17/09/2026", "17/09/2026"},
        {Plain(ftTime), QTime(8, 30), "08:30", "08:30"},
        {Plain(ftTime), QTime(8, 30, 15), "08:30:15", "08:30:15"},
        // Formats where set: the display's, and the edit's or else the usual form.
        {{ftFloat, 2, "#,##0.00", {}}, 1234567.5, French("1_234_567,50"), "1234567,50"},
        {{ftFloat, 0, "0.00 €", "0.00"}, 12.5, French("12,50 €"), "12,50"},
        {{ftInteger, 0, "#,##0", {}}, 1250, French("1_250"), "1250"},
        {{ftDate, 0, "dd mmmm yyyy", "dd/mm/yy"},
         QDate(2026, 9, 17),
         "17 septembre 2026",
         "17/09/26"},
        {{ftDateTime, 0, "dd/mm/yyyy hh:nn", {}}, ordered, "17/09/2026 14:05", "17/09/2026 14:05"},
        // Null shows empty, whatever the format.
        {{ftFloat, 2, "#,##0.00", "0.00"}, QVariant(), "", ""},
        {Plain(ftDate), QVariant(), "", ""},
        {Plain(ftBoolean), QVariant(), "", ""},
    };
    for (const char *system : frenchSystems) {
        const ProgramLocaleScope scope{QLocale(QString::fromLatin1(system))};
        for (const DisplayCase &c : cases) {
            EXPECT_EQ(FieldDisplayText(c.value, c.format), c.display)
                << system << " " << c.value.toString().toStdString();
            EXPECT_EQ(FieldEditText(c.value, c.format), c.edit)
                << system << " " << c.value.toString().toStdString();
        }
    }
}

TEST(FieldText, FollowsAnotherLocaleOfTheUser)
{
    // The scope changes the locale for this test alone, so separators and date order become
    // American while the calls stay the same.
    const ProgramLocaleScope scope{QLocale(QStringLiteral("en_US"))};
    EXPECT_EQ(FieldDisplayText(1911.23, Plain(ftFloat, 2)), "1,911.23");
    EXPECT_EQ(FieldEditText(1911.23, Plain(ftFloat, 2)), "1911.23");
    EXPECT_EQ(FieldDisplayText(QDate(2026, 9, 17), Plain(ftDate)), "9/17/2026");
    EXPECT_EQ(FieldDisplayText(true, Plain(ftBoolean)), "Oui") << "our own texts stay French";
    EXPECT_EQ(FieldValueFromText("1,250.5", Plain(ftFloat)), QVariant(1250.5));
    EXPECT_EQ(FieldValueFromText("9/17/2026", Plain(ftDate)), QVariant(QDate(2026, 9, 17)));
    // The year-first form is read here as well as under French, whatever order the locale uses for
    // its dates.
    EXPECT_EQ(FieldValueFromText("2026-09-17", Plain(ftDate)), QVariant(QDate(2026, 9, 17)));
}

// Text as typed and the value it must give; an invalid QVariant stands for Null.
struct ParseCase
{
    TFieldTextFormat format;
    QString typed;
    QVariant value;
};

TEST(FieldText, ReadsFrenchInput)
{
    // Reading is more lenient than writing. Thousands may be separated by an ordinary or a
    // no-break space, the decimal sign may be a comma or a point, and blanks around a number are
    // dropped. Zeros past the scale do no harm: 524,600 with scale 2 is 524.6, and 12,00 is
    // accepted as the integer 12. In a string field blanks are kept, so a single space stays a
    // value while empty text is Null.
    const ParseCase cases[] = {
        {Plain(ftFloat), "1 250,5", 1250.5},
        {Plain(ftFloat), French("1_250,5"), 1250.5},
        {Plain(ftFloat), "1\u00A0250,5", 1250.5},
        {Plain(ftFloat), "12,50", 12.5},
        {Plain(ftFloat), "12.5", 12.5},
        {Plain(ftFloat), "-3", -3.0},
        {Plain(ftFloat), ",5", 0.5},
        {Plain(ftFloat, 2), " 524,6 ", 524.6},
        {Plain(ftFloat, 2), "524,600", 524.6},
        {Plain(ftInteger), "1 250", 1250},
        {Plain(ftInteger), "-7", -7},
        {Plain(ftInteger), "12,00", 12},
        {Plain(ftLargeint), "9 007 199 254 740 993", qlonglong(9007199254740993LL)},
        {Plain(ftDate), "17/09/2026", QDate(2026, 9, 17)},
        {Plain(ftDate), "1/9/2026", QDate(2026, 9, 1)},
        {Plain(ftDate), "2026-09-17", QDate(2026, 9, 17)},
        {Plain(ftDateTime), "17/09/2026 14:05", QDateTime(QDate(2026, 9, 17), QTime(14, 5))},
        {Plain(ftDateTime), "17/09/2026", QDateTime(QDate(2026, 9, 17), QTime(0, 0))},
        {Plain(ftTime), "14:05", QTime(14, 5)},
        {Plain(ftBoolean), "oui", true},
        {Plain(ftBoolean), "N", false},
        {Plain(ftBoolean), "Vrai", true},
        {Plain(ftBoolean), "0", false},
        {Plain(ftString), "  Dupont ", "  Dupont "},
        // Empty text is Null; blanks too, but in a text.
        {Plain(ftFloat), "", QVariant()},
        {Plain(ftDate), "   ", QVariant()},
        {Plain(ftString), "", QVariant()},
        {Plain(ftString), " ", " "},
    };
    for (const char *system : frenchSystems) {
        const ProgramLocaleScope scope{QLocale(QString::fromLatin1(system))};
        for (const ParseCase &c : cases)
            EXPECT_EQ(FieldValueFromText(c.typed, c.format), c.value)
                << system << " " << c.typed.toStdString();
    }
}

// What was typed comes back in the message, for the user to find it.
TEST(FieldText, RefusesInvalidInputWithAFrenchMessageQuotingIt)
{
    // Some refusals are close to accepted input. 1 25,5 has a group of two digits, where 1 250,5
    // is read; 12,345 has a third decimal that is not zero, where 524,600 passes with scale 2.
    // Three thousand million is a whole number but exceeds the 32-bit maximum of 2147483647, so it
    // gets the message about limits. A date field refuses a time after the date. The word for
    // decimals is singular when the scale is 1.
    const struct
    {
        TFieldTextFormat format;
        QString typed, message;
    } cases[] = {
        {Plain(ftFloat, 2), "12,3a", "« 12,3a » n'est pas un nombre valide"},
        {Plain(ftFloat), "1 25,5", "« 1 25,5 » n'est pas un nombre valide"},
        {Plain(ftFloat), "1e5", "« 1e5 » n'est pas un nombre valide"},
        {Plain(ftFloat, 2), "12,345", "« 12,345 » a plus de 2 décimales"},
        {Plain(ftFloat, 1), "0,25", "« 0,25 » a plus de 1 décimale"},
        {Plain(ftInteger), "12,5", "« 12,5 » n'est pas un nombre entier valide"},
        {Plain(ftInteger), "douze", "« douze » n'est pas un nombre entier valide"},
        {Plain(ftInteger), "3000000000", "« 3000000000 » dépasse les limites d'un nombre entier"},
        {Plain(ftInteger), "-3000000000", "« -3000000000 » dépasse les limites d'un nombre entier"},
        {Plain(ftDate), "31/02/2026", "« 31/02/2026 » n'est pas une date valide"},
        {Plain(ftDate), "17/09/2026 14:05", "« 17/09/2026 14:05 » n'est pas une date valide"},
        {Plain(ftDateTime), "17/09/2026 25:00", "« 17/09/2026 25:00 » n'est pas une date valide"},
        {Plain(ftTime), "14h05", "« 14h05 » n'est pas une heure valide"},
        {Plain(ftBoolean), "peut-être", "« peut-être » n'est ni Oui ni Non"},
    };
    for (const char *system : frenchSystems) {
        const ProgramLocaleScope scope{QLocale(QString::fromLatin1(system))};
        for (const auto &c : cases) {
            // Caught by hand because the message is compared as well as the type. An exception of
            // another type is not caught here and fails the test.
            try {
                FieldValueFromText(c.typed, c.format);
                // Reached only when the text was accepted, which would otherwise pass unnoticed.
                ADD_FAILURE() << system << " " << c.typed.toStdString() << " was read";
            } catch (const EConvertError &e) {
                EXPECT_EQ(e.Message(), c.message) << system;
            }
        }
    }
}

} // namespace
} // namespace zel::test
