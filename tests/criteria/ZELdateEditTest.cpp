/*
 * Checks the date edit's starting state under a fixed clock, and that its text keeps the French
 * day/month/year form whatever the program's locale.
 */
#include "support/ProgramLocaleScope.h"

#include <zel/criteria/ZELControls.h>
#include <zel/platform/core/Clock.h>

#include <QDateEdit>
#include <gtest/gtest.h>

using namespace zel;

TEST(ZELdateEdit, OpensOnTodayWithoutATimeOfDayAndIsNinetyPixelsWide)
{
    // Set before the edit is built, as the edit takes its date on construction. The time 18:45:30
    // is not midnight, so a Time of 0.0 proves it was dropped.
    const TClockOverride clock([] { return QDateTime(QDate(2024, 2, 29), QTime(18, 45, 30)); });
    TZELdateEdit edit(nullptr);
    EXPECT_EQ(edit.Date(), EncodeDate(2024, 2, 29));
    EXPECT_EQ(edit.Time(), 0.0);
    EXPECT_EQ(static_cast<QDateEdit *>(edit.Widget())->date(), QDate(2024, 2, 29));
    EXPECT_EQ(edit.Width(), 90);
    EXPECT_EQ(edit.Widget()->width(), 90);
}

// Servers and the virtual display run in the C locale, where the edit showed "16 Sep 2026".
TEST(ZELdateEdit, ShowsTheDateInFrenchUnderCAsUnderFrFr)
{
    for (const char *system : {"C", "fr_FR"}) {
        const zel::test::ProgramLocaleScope scope{QLocale(QString::fromLatin1(system))};
        TZELdateEdit edit(nullptr);
        edit.SetDate(EncodeDate(2026, 9, 16));
        EXPECT_EQ(static_cast<QDateEdit *>(edit.Widget())->text(), "16/09/2026") << system;
    }
}
