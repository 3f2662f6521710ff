/*
 * Checks the date picker both as a value holder, with dates set from code, and as a field worked
 * by mouse and keyboard. A value counts days from 1899-12-30 with the time of day as its fraction,
 * and the tests follow that fraction through changes of date. For the interactive tests
 * PickerOnForm shows a form with the picker and a second control, gives the picker the focus and
 * counts its events. The counters add up over a whole test, so each step expects a running total.
 */
#include "TestForms.h"

#include <zel/platform/core/DateTime.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QCalendarWidget>
#include <QDateEdit>
#include <QTest>

#include <gtest/gtest.h>

using namespace zel;
using namespace zel::test;

namespace {

// Relies on the picker's widget being a QDateEdit; the calendar is the one it drops down.
QCalendarWidget *calendarOf(TDateTimePicker *picker)
{
    return static_cast<QDateEdit *>(picker->Widget())->calendarWidget();
}

// Clicks the day of the calendar's current month at row and column of its grid.
void clickDay(TDateTimePicker *picker, int row, int column)
{
    // The assertion returns from this helper alone, so the calling test carries on and fails at
    // its own checks.
    auto *view = calendarOf(picker)->findChild<QAbstractItemView *>();
    ASSERT_NE(view, nullptr);
    // visualRect gives viewport coordinates, so the click must go to the viewport and not to the
    // view.
    const QRect cell = view->visualRect(view->model()->index(row, column));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
}

// The handlers capture this, so an instance must stay where it was built and not be copied.
struct PickerOnForm
{
    PickerOnForm()
    {
        picker = new TDateTimePicker(&form);
        picker->SetParent(&form);
        picker->SetBounds(10, 10, 120, 21);
        other = new TCheckBox(&form);
        other->SetParent(&form);
        other->SetTop(60);
        picker->OnChange = [this](TObject *) { ++changes; };
        picker->OnCloseUp = [this](TObject *sender) {
            EXPECT_EQ(sender, picker);
            ++closeUps;
        };
        picker->OnDropDown = [this](TObject *) { ++dropDowns; };
        form.Show();
        // Fatal assertions cannot be used in a constructor. If the window does not become active
        // the picker gets no focus, and the tests find out by asserting Focused() first.
        if (QTest::qWaitForWindowActive(form.Widget()))
            picker->SetFocus();
    }

    TForm form{nullptr};
    TDateTimePicker *picker;
    TCheckBox *other;
    int changes = 0;
    int closeUps = 0;
    int dropDowns = 0;
};

} // namespace

TEST(DatePicker, DateIsTheWholeValueAndSettingItKeepsTheTimeOfDay)
{
    TDateTimePicker picker(nullptr);
    const TDateTime evening = EncodeDate(2008, 7, 31) + EncodeTime(18, 0, 0, 0);
    picker.SetDateTime(evening);
    EXPECT_EQ(picker.Date(), evening);
    picker.SetDate(EncodeDate(2008, 7, 1));
    // 18:00 is 18 / 24 = 0.75 of a day and outlasts the new date.
    EXPECT_DOUBLE_EQ(picker.Date(), EncodeDate(2008, 7, 1) + 0.75);
    EXPECT_DOUBLE_EQ(picker.Time(), 0.75);
    EXPECT_EQ(static_cast<QDateEdit *>(picker.Widget())->date(), QDate(2008, 7, 1));

    // The time part of the value given to SetDate is dropped.
    picker.SetDate(EncodeDate(2010, 1, 2) + 0.25);
    EXPECT_DOUBLE_EQ(picker.Date(), EncodeDate(2010, 1, 2) + 0.75);
    picker.SetTime(EncodeTime(6, 0, 0, 0));
    EXPECT_DOUBLE_EQ(picker.Date(), EncodeDate(2010, 1, 2) + 0.25);

    // Before 1899-12-30 the fraction still counts forward from the day.
    picker.SetDateTime(-1.25);
    // -1.25 is day -1, so 1899-12-29, plus a quarter of a day, so 06:00. Rounding down to -2 would
    // show the 28th. The 0.25 is still there when the next date is set.
    EXPECT_EQ(static_cast<QDateEdit *>(picker.Widget())->date(), QDate(1899, 12, 29));
    picker.SetDate(EncodeDate(2000, 1, 1));
    EXPECT_DOUBLE_EQ(picker.Date(), EncodeDate(2000, 1, 1) + 0.25);
}

TEST(DatePicker, RefusesADateItCannotShow)
{
    TDateTimePicker picker(nullptr);
    picker.SetDate(EncodeDate(2008, 7, 1));
    const TDateTime before = picker.Date();
    EXPECT_THROW(picker.SetDate(EncodeDate(1500, 1, 1)), EDateTimeError);
    EXPECT_THROW(picker.SetDateTime(1e12), EDateTimeError);
    // A refused value leaves the old one untouched, whichever setter was used.
    EXPECT_EQ(picker.Date(), before);
}

TEST(DatePicker, StartsAtTheMomentOfCreation)
{
    const TDateTime before = Now();
    TDateTimePicker picker(nullptr);
    // 1.0 / 86400 is one second, a margin in case the picker's start value is slightly coarser
    // than Now().
    EXPECT_GE(picker.Date(), before - 1.0 / 86400);
    EXPECT_LE(picker.Date(), Now());
}

TEST(DatePicker, CloseUpFiresEachTimeTheCalendarClosesChangedOrNot)
{
    PickerOnForm f;
    f.picker->SetDateTime(EncodeDate(2008, 7, 15));
    ASSERT_TRUE(f.picker->Focused());
    EXPECT_EQ(f.changes, 0) << "a date set from code is no change by the user";

    // Opened with the mouse, closed with Escape: nothing changed.
    QTest::mouseClick(f.picker->Widget(), Qt::LeftButton, {}, DropDownButton(f.picker));
    ASSERT_TRUE(f.picker->DroppedDown());
    EXPECT_EQ(f.dropDowns, 1);
    Press(Qt::Key_Escape);
    EXPECT_FALSE(f.picker->DroppedDown());
    EXPECT_EQ(f.closeUps, 1);
    EXPECT_EQ(f.changes, 0);
    EXPECT_DOUBLE_EQ(f.picker->Date(), EncodeDate(2008, 7, 15));

    // Opened with F4, a day picked with the mouse: the date changes.
    Press(Qt::Key_F4);
    ASSERT_TRUE(f.picker->DroppedDown());
    // Which day lies in this cell depends on the first day of the week, so the test asks just for
    // a day other than the 15th and reads the picked one from the calendar.
    clickDay(f.picker, 3, 3);
    EXPECT_FALSE(f.picker->DroppedDown());
    EXPECT_EQ(f.closeUps, 2);
    EXPECT_EQ(f.changes, 1);
    const QDate picked = calendarOf(f.picker)->selectedDate();
    EXPECT_NE(picked, QDate(2008, 7, 15));
    EXPECT_DOUBLE_EQ(f.picker->Date(), FromQDate(picked));

    // Opened with Alt+Down, closed with Return on the date already selected.
    Press(Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(f.picker->DroppedDown());
    Press(Qt::Key_Return);
    EXPECT_FALSE(f.picker->DroppedDown());
    EXPECT_EQ(f.closeUps, 3);
    EXPECT_EQ(f.changes, 1);
    EXPECT_EQ(f.dropDowns, 3);
    EXPECT_TRUE(f.picker->Focused());
}

TEST(DatePicker, TypedDateChangesTheDateAndKeepsTheTimeOfDay)
{
    PickerOnForm f;
    f.picker->SetDateTime(EncodeDate(2008, 7, 15) + 0.5);
    ASSERT_TRUE(f.picker->Focused());
    auto *edit = static_cast<QDateEdit *>(f.picker->Widget());
    // The day is the first part of the field under the C locale (d/M/yyyy).
    edit->setSelectedSection(QDateTimeEdit::DaySection);
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    // Keys go to whichever widget holds the focus, which need not be the date edit itself.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("28"));
    EXPECT_DOUBLE_EQ(f.picker->Date(), EncodeDate(2008, 7, 28) + 0.5);
    // At least one, because the digits arrive separately and "2" may already count as a date
    // before "28" is complete.
    EXPECT_GE(f.changes, 1);
    EXPECT_EQ(f.closeUps, 0) << "typing opens and closes no calendar";
}

TEST(DatePicker, TabLeavesTheField)
{
    PickerOnForm f;
    ASSERT_TRUE(f.picker->Focused());
    // QDateEdit by itself uses Tab to step from day to month to year; here a single Tab has to
    // leave the whole field, and Backtab has to return to it.
    Press(Qt::Key_Tab);
    EXPECT_TRUE(f.other->Focused());
    Press(Qt::Key_Backtab);
    EXPECT_TRUE(f.picker->Focused());
}
