/*
 * Drives the date range panel with real focus changes, mouse clicks and keys to check what happens
 * when the user leaves the end date or closes a calendar. Leaving the end date while it lies
 * before the start shows a message, resets the end to the start's date and brings the focus back;
 * a failure in one of the last two steps must not stop the other. PanelOnForm gives each test a
 * fresh active window, and ModalCloser, created before the action, collects the messages shown.
 * Closing a calendar raises OnDateChange, while typing or setting a date does not.
 */
#include <support/ModalCloser.h>
#include <support/WaitUntil.h>

#include <zel/criteria/ZELDateTimePanels.h>
#include <zel/platform/ui/TCheckBox.h>
#include <zel/platform/ui/TForm.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QCalendarWidget>
#include <QDateEdit>
#include <QItemSelectionModel>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTest>

#include <functional>
#include <gtest/gtest.h>

using namespace zel;
using namespace zel::test;

namespace {

const QString orderMessage =
    QStringLiteral("La date de fin doit être supérieure ou égale à la date de début");

// A range panel and a check box after it on a shown, active form.
struct PanelOnForm
{
    PanelOnForm()
    {
        form.SetBounds(100, 100, 400, 200);
        panel = new TZELDateBetweenPanel(&form);
        panel->SetParent(&form);
        panel->SetBounds(10, 10, 240, 30);
        // Comes after the panel in tab order, so Tab from the end date lands here, and a click on
        // it takes the focus out of the panel.
        other = new TCheckBox(&form);
        other->SetParent(&form);
        other->SetBounds(10, 100, 97, 17);
        form.Show();
        // Kept as a flag because ASSERT_TRUE cannot be used in a constructor; each test asserts it
        // first, since focus changes need an active window.
        active = QTest::qWaitForWindowActive(form.Widget());
    }

    // Sets both dates from code, which triggers no order check, so a test can start from an
    // inverted range.
    void SetDates(TDateTime start, TDateTime end)
    {
        panel->EditDebut()->SetDateTime(start);
        panel->EditFin()->SetDateTime(end);
    }

    TForm form{nullptr};
    TZELDateBetweenPanel *panel;
    TCheckBox *other;
    bool active = false;
};

void clickOn(TControl *control)
{
    QTest::mouseClick(control->Widget(), Qt::LeftButton, {}, QPoint(6, 8));
}

// Sends the key to the widget that has the focus, so Tab moves on from there. A failed ASSERT
// leaves only this helper, not the calling test.
void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget *focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr) << "no widget has the focus";
    QTest::keyClick(focus, key, modifiers);
}

// Asks the style where it would draw the arrow of an editable combo box of the picker's size, so
// the click hits the button under whatever style is in use.
QPoint dropDownButton(TDateTimePicker *picker)
{
    QStyleOptionComboBox option;
    option.initFrom(picker->Widget());
    option.editable = true;
    option.subControls = QStyle::SC_All;
    return picker->Widget()
        ->style()
        ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, picker->Widget())
        .center();
}

// Opens the calendar with the mouse and clicks the day rowsDown weeks below the selected one.
void pickWithTheMouse(TDateTimePicker *picker, int rowsDown)
{
    QTest::mouseClick(picker->Widget(), Qt::LeftButton, {}, dropDownButton(picker));
    ASSERT_TRUE(picker->DroppedDown());
    auto *view = static_cast<QDateEdit *>(picker->Widget())
                     ->calendarWidget()
                     ->findChild<QAbstractItemView *>();
    ASSERT_NE(view, nullptr);
    // The calendar grid has one week per row, so one row up in the same column is seven days
    // earlier and row offset 0 is the selected day itself.
    const QModelIndex selected = view->selectionModel()->currentIndex();
    ASSERT_TRUE(selected.isValid());
    const QModelIndex day = view->model()->index(selected.row() + rowsDown, selected.column());
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(day).center());
    ASSERT_FALSE(picker->DroppedDown());
}

struct OrderCase
{
    const char *what;
    TDateTime start;
    TDateTime end;
    // True when leaving the end date must show the message and reset the end to the start's date.
    bool refused;
    TDateTime endAfter;
};

} // namespace

TEST(ZELDateBetweenPanelInput, LeavingTheEndDateChecksTheOrderOfTheDates)
{
    const TDateTime july15 = EncodeDate(2008, 7, 15);
    const OrderCase cases[] = {
        {"end one day before the start", july15, july15 - 1, true, july15},
        {"end a year before the start", EncodeDate(2009, 1, 1), EncodeDate(2008, 12, 31), true,
         EncodeDate(2009, 1, 1)},
        {"equal dates", july15, july15, false, july15},
        {"end after the start", july15, july15 + 5, false, july15 + 5},
        // The whole values are compared, and the reset keeps the end's own time of day.
        {"end earlier on the same day", july15 + 0.5, july15, true, july15},
    };
    for (const OrderCase &c : cases) {
        PanelOnForm f;
        ASSERT_TRUE(f.active);
        f.SetDates(c.start, c.end);
        f.panel->EditFin()->SetFocus();
        // Ready before the click, because a refused end date opens a modal message during it.
        ModalCloser closer;
        clickOn(f.other);
        EXPECT_EQ(closer.Texts(), c.refused ? QStringList{orderMessage} : QStringList()) << c.what;
        EXPECT_EQ(f.panel->EditFin()->Date(), c.endAfter) << c.what;
        EXPECT_EQ(f.panel->EditDebut()->Date(), c.start) << c.what;
        // After a refusal the focus may come back a little later, so it is waited for; without one
        // it is already on the check box.
        if (c.refused)
            EXPECT_TRUE(WaitUntil([&] { return f.panel->EditFin()->Focused(); })) << c.what;
        else
            EXPECT_TRUE(f.other->Focused()) << c.what;
    }
}

TEST(ZELDateBetweenPanelInput, AfterTheResetLeavingAgainPassesAndTheCalendarIsNoLeaving)
{
    PanelOnForm f;
    ASSERT_TRUE(f.active);
    const TDateTime july15 = EncodeDate(2008, 7, 15);
    f.SetDates(july15, july15);
    f.panel->EditFin()->SetFocus();
    ModalCloser closer;
    // A day picked in the end date's own calendar before the start: the field is not left.
    pickWithTheMouse(f.panel->EditFin(), -1);
    EXPECT_EQ(f.panel->EditFin()->Date(), july15 - 7);
    EXPECT_EQ(closer.Count(), 0);
    EXPECT_TRUE(f.panel->EditFin()->Focused());

    press(Qt::Key_Tab);
    EXPECT_EQ(closer.Texts(), QStringList{orderMessage});
    EXPECT_EQ(f.panel->EditFin()->Date(), july15);
    ASSERT_TRUE(WaitUntil([&] { return f.panel->EditFin()->Focused(); }));

    // The reset made both dates 15 July, and equal dates are in order, so this time Tab gets out.
    press(Qt::Key_Tab);
    EXPECT_TRUE(f.other->Focused());
    EXPECT_EQ(closer.Count(), 1);

    // The start set after the end without entering the end date: nothing is checked.
    f.panel->EditDebut()->SetFocus();
    f.panel->EditDebut()->SetDate(july15 + 3);
    // The range is now inverted, 18 July to 15 July, yet leaving the start date shows no message.
    clickOn(f.other);
    EXPECT_EQ(closer.Count(), 1);
    EXPECT_EQ(f.panel->EditFin()->Date(), july15);
}

TEST(ZELDateBetweenPanelInput, AFailureToResetTheDateOrTheFocusIsSwallowedAndTheOtherStepRuns)
{
    const TDateTime lastDay = EncodeDate(9999, 12, 31);
    // A time of day that rounds up to midnight: on the picker's last day that is past its range,
    // so the end date refuses the start date.
    const TDateTime lateEnd = EncodeDate(2008, 7, 1) + (86400000.0 - 0.25) / 86400000.0;
    const TDateTime july15 = EncodeDate(2008, 7, 15);
    const struct
    {
        const char *what;
        TDateTime start;
        TDateTime end;
        // Leaves the end date, or makes it lose the focus.
        std::function<void(PanelOnForm &)> leave;
        TDateTime endAfter;
        // False where the end date, disabled or hidden, cannot take the focus; the date must be
        // reset all the same if the start is accepted.
        bool focusBack;
    } cases[] = {
        {"the date refused", lastDay, lateEnd, [](PanelOnForm &f) { clickOn(f.other); }, lateEnd,
         true},
        {"the end date disabled", july15, july15 - 1,
         [](PanelOnForm &f) { f.panel->EditFin()->SetEnabled(false); }, july15, false},
        {"the end date hidden", july15, july15 - 1,
         [](PanelOnForm &f) { f.panel->EditFin()->Hide(); }, july15, false},
        {"the whole panel disabled", july15, july15 - 1,
         [](PanelOnForm &f) { f.panel->SetEnabled(false); }, july15, false},
        {"both refused", lastDay, lateEnd,
         [](PanelOnForm &f) { f.panel->EditFin()->SetEnabled(false); }, lateEnd, false},
    };
    for (const auto &c : cases) {
        PanelOnForm f;
        ASSERT_TRUE(f.active);
        f.SetDates(c.start, c.end);
        f.panel->EditFin()->SetFocus();
        // Without the focus here, disabling or hiding would not make the field lose it and no
        // check would run.
        ASSERT_TRUE(f.panel->EditFin()->Focused());
        // The cursor on a part of the date other than the last, as after a click in the day.
        static_cast<QDateEdit *>(f.panel->EditFin()->Widget())
            ->setCurrentSection(QDateTimeEdit::DaySection);
        ModalCloser closer;
        c.leave(f);
        // Only the message: an exception that escaped would show a box of its own.
        EXPECT_EQ(closer.Texts(), QStringList{orderMessage}) << c.what;
        EXPECT_EQ(f.panel->EditFin()->Date(), c.endAfter) << c.what;
        if (c.focusBack)
            EXPECT_TRUE(WaitUntil([&] { return f.panel->EditFin()->Focused(); })) << c.what;
        else
            EXPECT_FALSE(f.panel->EditFin()->Focused()) << c.what;
    }
}

TEST(ZELDateBetweenPanelInput, ClosingEitherCalendarRaisesOnDateChangeWithThePanelAsSender)
{
    PanelOnForm f;
    ASSERT_TRUE(f.active);
    const TDateTime july16 = EncodeDate(2008, 7, 16);
    f.SetDates(july16, july16);
    QList<TObject *> senders;
    f.panel->OnDateChange = [&](TObject *sender) { senders.append(sender); };
    ModalCloser closer;
    // The start moves to 23 July first, so the end is for a while a week behind; no message comes
    // because the end date is not left until it is 23 July too.
    for (TZELdateEdit *edit : {f.panel->EditDebut(), f.panel->EditFin()}) {
        senders.clear();
        edit->SetFocus();
        pickWithTheMouse(edit, 0);
        EXPECT_EQ(senders, QList<TObject *>{f.panel}) << "the same day picked again";
        EXPECT_EQ(edit->Date(), july16);
        pickWithTheMouse(edit, 1);
        EXPECT_EQ(senders, QList<TObject *>({f.panel, f.panel})) << "another day picked";
        EXPECT_EQ(edit->Date(), july16 + 7);
    }

    // Typed, set from code or reset by the order check: no close-up, no change event.
    senders.clear();
    f.panel->EditDebut()->SetFocus();
    auto *typed = static_cast<QDateEdit *>(f.panel->EditDebut()->Widget());
    // With the day section selected the typed digits replace 23, giving 28 July.
    typed->setSelectedSection(QDateTimeEdit::DaySection);
    QTest::keyClicks(typed, QStringLiteral("28"));
    EXPECT_EQ(f.panel->EditDebut()->Date(), EncodeDate(2008, 7, 28));
    f.panel->EditDebut()->SetDate(EncodeDate(2008, 7, 30));
    f.panel->EditFin()->SetFocus();
    // Leaves the end date at 23 July with the start at 30 July, so the check resets it to 30 July.
    // The single message also shows that the earlier leaving, with both dates at 23 July, passed.
    clickOn(f.other);
    EXPECT_EQ(closer.Texts(), QStringList{orderMessage});
    EXPECT_EQ(f.panel->EditFin()->Date(), EncodeDate(2008, 7, 30));
    EXPECT_TRUE(senders.isEmpty());
}
