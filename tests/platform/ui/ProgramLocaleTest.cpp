/*
 * Checks how the program's locale is derived from the system's, and that it reaches Qt's default
 * locale, the format settings, Qt's own translated texts and the date widgets. The first test
 * covers the mapping alone; the later ones put a locale in force with a scope object and look at
 * the results.
 */
#include "support/ProgramLocaleScope.h"

#include <zel/platform/core/DateTime.h>
#include <zel/platform/core/TFormatSettings.h>
#include <zel/platform/ui/TDateTimePicker.h>
#include <zel/platform/ui/TForm.h>

#include <QCalendarWidget>
#include <QCoreApplication>
#include <QDateEdit>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace zel::test {
namespace {

TEST(ProgramLocale, IsFrenchUnderCAndPosixAndTheUsersOwnOtherwise)
{
    const struct
    {
        const char *system, *program;
    } cases[] = {
        {"C", "fr_FR"},     {"POSIX", "fr_FR"}, {"fr_FR", "fr_FR"},
        {"en_US", "en_US"}, {"de_DE", "de_DE"}, {"fr_CA", "fr_CA"},
    };
    // Only C and POSIX are replaced. Other locales come back unchanged, including fr_CA, which is
    // not turned into fr_FR.
    for (const auto &c : cases)
        EXPECT_EQ(ProgramLocale(QLocale(QString::fromLatin1(c.system))).name(),
                  QString::fromLatin1(c.program))
            << c.system;
}

TEST(ProgramLocale, TheApplicationStartsInIt)
{
    // A default-constructed QLocale is the application's default, so this depends on that default
    // being set before the tests run.
    EXPECT_EQ(QLocale(), ProgramLocale(QLocale::system()));
}

struct LocaleCase
{
    const char *system;
    QString decimal, september, cancel;
};

const LocaleCase localeCases[] = {
    {"C", ",", "septembre", "Annuler"},
    {"fr_FR", ",", "septembre", "Annuler"},
    {"en_US", ".", "September", "Cancel"},
};

TEST(ProgramLocale, SetsQtsDefaultTheFormatSettingsAndQtsOwnTexts)
{
    for (const LocaleCase &c : localeCases) {
        const ProgramLocaleScope scope{QLocale(QString::fromLatin1(c.system))};
        EXPECT_EQ(QLocale(), ProgramLocale(QLocale(QString::fromLatin1(c.system)))) << c.system;
        EXPECT_EQ(FormatSettings().DecimalSeparator(), c.decimal) << c.system;
        // The list starts at 0, so index 8 is September.
        EXPECT_EQ(FormatSettings().LongMonthNames()[8], c.september) << c.system;
        EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), c.cancel) << c.system;
    }
}

// What the date edit and its calendar show, through the widgets themselves.
TEST(ProgramLocale, TheDateEditShowsTheDateAndTheCalendarItsMonthInIt)
{
    const struct
    {
        // Refers to an entry of the static array above, which outlives the test, so nothing is
        // copied.
        const LocaleCase &locale;
        QString date;
    } cases[] = {
        {localeCases[0], "17/09/2026"},
        {localeCases[1], "17/09/2026"},
        {localeCases[2], "9/17/2026"},
    };
    for (const auto &c : cases) {
        // Declared before the form, so the widgets are built under this locale and destroyed
        // before the scope ends.
        const ProgramLocaleScope scope{QLocale(QString::fromLatin1(c.locale.system))};
        TForm form{nullptr};
        auto *picker = new TDateTimePicker(&form);
        picker->SetParent(&form);
        picker->SetDate(EncodeDate(2026, 9, 17));
        form.Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.Widget()));
        auto *edit = static_cast<QDateEdit *>(picker->Widget());
        EXPECT_EQ(edit->text(), c.date) << c.locale.system;
        // The month button is reached by the object name Qt gives it inside the calendar, so a
        // missing button is checked for before its text is read.
        const auto *month =
            edit->calendarWidget()->findChild<QToolButton *>("qt_calendar_monthbutton");
        ASSERT_NE(month, nullptr);
        EXPECT_EQ(month->text(), c.locale.september) << c.locale.system;
    }
}

} // namespace
} // namespace zel::test
