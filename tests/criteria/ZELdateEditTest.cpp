/*
 * Fixes the clock at an evening hour, then checks what a newly built date edit holds and what its
 * Qt widget shows.
 */
#include <zel/criteria/ZELControls.h>
#include <zel/platform/core/Clock.h>

#include <QDateEdit>
#include <gtest/gtest.h>

using namespace zel;

TEST(ZELdateEdit, OpensOnTodayWithoutATimeOfDayAndIsNinetyPixelsWide)
{
    // Must precede the edit, which takes its date when it is constructed.
    const TClockOverride clock([] { return QDateTime(QDate(2024, 2, 29), QTime(18, 45, 30)); });
    TZELdateEdit edit(nullptr);
    EXPECT_EQ(edit.Date(), EncodeDate(2024, 2, 29));
    EXPECT_EQ(edit.Time(), 0.0);
    EXPECT_EQ(static_cast<QDateEdit *>(edit.Widget())->date(), QDate(2024, 2, 29));
    EXPECT_EQ(edit.Width(), 90);
    EXPECT_EQ(edit.Widget()->width(), 90);
}
