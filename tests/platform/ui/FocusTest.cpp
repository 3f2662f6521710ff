/*
 * Drives real windows with keys and clicks to check where the focus goes and which OnEnter and
 * OnExit handlers run on the way. The tests build a form, or load one, and wait until its window
 * is active before they move the focus, since a widget gets the keyboard focus only in an active
 * window. Handlers are attached before the window is shown and count or list the events. The
 * expectations cover tab order inside and across containers, the order of leaving and entering,
 * and the cases in which SetFocus raises.
 */
#include "TestForms.h"

#include <support/ModalCloser.h>
#include <support/WaitUntil.h>

#include <zel/platform/core/Exceptions.h>
#include <zel/platform/ui/Dialogs.h>

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>
#include <memory>

using namespace zel;
using namespace zel::test;

namespace {

// Counts OnEnter and OnExit of a control.
struct FocusLog
{
    // The handlers keep a pointer to this log, so it has to stay where it is while they can run.
    // They take the control's single handler slots: assigning OnExit again later ends the counting
    // of exits.
    explicit FocusLog(TWinControl *control)
    {
        control->OnEnter = [this](TObject *) { ++enters; };
        control->OnExit = [this](TObject *) { ++exits; };
    }
    int enters = 0;
    int exits = 0;
};

TControl *focusedControl()
{
    return TControl::FromWidget(QApplication::focusWidget());
}

void showAndActivate(TForm &form)
{
    form.Show();
    // ASSERT_TRUE returns from the function it stands in without a value, so this helper has to
    // return void.
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.Widget()));
}

} // namespace

TEST(Focus, TabFollowsTheTabOrderThroughContainers)
{
    TForm form(nullptr);
    form.SetBounds(0, 0, 400, 300);
    // The form is the owner of all these controls, while SetParent decides in which container each
    // one takes its place in the tab order.
    auto *box1 = new TCheckBox(&form);
    box1->SetParent(&form);
    auto *panel = new TPanel(&form);
    panel->SetParent(&form);
    auto *pickerA = new TDateTimePicker(&form);
    pickerA->SetParent(panel);
    auto *pickerB = new TDateTimePicker(&form);
    pickerB->SetParent(panel);
    auto *box2 = new TCheckBox(&form);
    box2->SetParent(&form);
    // Panel first, then box1, then box2; inside the panel B before A.
    panel->SetTabOrder(0);
    pickerB->SetTabOrder(0);
    // Tab orders are counted separately for each parent. By creation box1, panel and box2 had 0, 1
    // and 2; moving the panel to 0 pushes box1 to 1 and leaves box2 at 2. Inside the panel,
    // pickerB at 0 pushes pickerA to 1.
    EXPECT_EQ(panel->TabOrder(), 0);
    EXPECT_EQ(box1->TabOrder(), 1);
    EXPECT_EQ(box2->TabOrder(), 2);
    EXPECT_EQ(pickerA->TabOrder(), 1);

    showAndActivate(form);
    pickerB->SetFocus();
    QList<TControl *> visited = {focusedControl()};
    // Four steps for four controls: the last Tab has to wrap round from box2 to pickerB, and the
    // Backtab below wraps the other way.
    for (int i = 0; i < 4; ++i) {
        Press(Qt::Key_Tab);
        visited.append(focusedControl());
    }
    EXPECT_EQ(visited, QList<TControl *>({pickerB, pickerA, box1, box2, pickerB}));
    Press(Qt::Key_Backtab);
    EXPECT_EQ(focusedControl(), box2);

    // A control without TabStop is passed over.
    box1->SetTabStop(false);
    // Starts from pickerA because box1 is the next in order there, so reaching box2 shows that
    // box1 was skipped.
    pickerA->SetFocus();
    Press(Qt::Key_Tab);
    EXPECT_EQ(focusedControl(), box2);
}

TEST(Focus, LoadedFormTabsInItsStoredOrder)
{
    std::unique_ptr<TTestForm> form(TComponent::Create<TTestForm>(nullptr));
    showAndActivate(*form);
    form->CheckBox1->SetFocus();
    Press(Qt::Key_Tab);
    EXPECT_EQ(focusedControl(), form->DatePicker1) << "the panel's first control comes next";
    // The date picker is the panel's one tab stop and the panel comes last on the form, so the
    // focus wraps round to the check box.
    Press(Qt::Key_Tab);
    EXPECT_EQ(focusedControl(), form->CheckBox1);
}

TEST(Focus, ExitFiresWhenTheFocusGoesToAnotherControlButNotIntoTheCalendar)
{
    TForm form(nullptr);
    form.SetBounds(0, 0, 400, 300);
    auto *panel = new TPanel(&form);
    panel->SetParent(&form);
    panel->SetBounds(10, 10, 300, 40);
    auto *picker = new TDateTimePicker(&form);
    picker->SetParent(panel);
    picker->SetBounds(10, 10, 120, 21);
    auto *other = new TDateTimePicker(&form);
    other->SetParent(panel);
    other->SetBounds(150, 10, 120, 21);
    auto *box = new TCheckBox(&form);
    box->SetParent(&form);
    box->SetBounds(10, 100, 97, 17);
    // Attached before the form is shown, so that an enter caused by showing the window would be
    // counted as well.
    FocusLog pickerLog(picker), otherLog(other), panelLog(panel), boxLog(box);
    showAndActivate(form);

    picker->SetFocus();
    EXPECT_EQ(pickerLog.enters, 1);
    EXPECT_EQ(panelLog.enters, 1) << "entering a control enters its container";

    // The click opens the calendar, which takes the keyboard focus. The picker has to count as
    // still entered, so neither exits nor enters may change until the focus really goes to another
    // control.
    QTest::mouseClick(picker->Widget(), Qt::LeftButton, {}, DropDownButton(picker));
    ASSERT_TRUE(picker->DroppedDown());
    EXPECT_EQ(pickerLog.exits, 0) << "its own calendar taking the focus is not leaving it";
    Press(Qt::Key_Escape);
    ASSERT_FALSE(picker->DroppedDown());
    EXPECT_EQ(pickerLog.exits, 0);
    EXPECT_EQ(pickerLog.enters, 1);
    EXPECT_TRUE(picker->Focused()) << "the focus is back in the field";

    // To a sibling inside the same panel: the panel is not left.
    QTest::mouseClick(other->Widget(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(pickerLog.exits, 1);
    EXPECT_EQ(otherLog.enters, 1);
    EXPECT_EQ(panelLog.exits, 0);

    // Out of the panel: the field is left first, then the panel.
    QStringList order;
    // These assignments replace the handlers of the logs, so from here on the order of the events
    // is recorded instead of their number.
    other->OnExit = [&](TObject *) { order.append(QStringLiteral("field")); };
    panel->OnExit = [&](TObject *) { order.append(QStringLiteral("panel")); };
    box->OnEnter = [&](TObject *) { order.append(QStringLiteral("box")); };
    QTest::mouseClick(box->Widget(), Qt::LeftButton, {}, QPoint(6, 8));
    EXPECT_EQ(order, QStringList({"field", "panel", "box"}));
}

TEST(Focus, ExitFiresWhenAnotherWindowTakesTheFocus)
{
    TForm form(nullptr);
    auto *picker = new TDateTimePicker(&form);
    picker->SetParent(&form);
    FocusLog log(picker);
    showAndActivate(form);
    picker->SetFocus();

    TForm second(nullptr);
    second.SetBounds(500, 0, 200, 100);
    showAndActivate(second);
    EXPECT_EQ(log.exits, 1);
    form.Widget()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.Widget()));
    // One enter comes from SetFocus and the second from the window becoming active again.
    EXPECT_EQ(log.enters, 2) << "coming back into the window enters the control again";
}

TEST(Focus, HandlerThatGivesTheFocusBackIsFollowed)
{
    // As a field that refuses its value does: a message, then the focus back to the field.
    TForm form(nullptr);
    auto *picker = new TDateTimePicker(&form);
    picker->SetParent(&form);
    auto *box = new TCheckBox(&form);
    box->SetParent(&form);
    box->SetTop(100);
    FocusLog boxLog(box);
    int pickerExits = 0;
    int pickerEnters = 0;
    picker->OnEnter = [&](TObject *) { ++pickerEnters; };
    picker->OnExit = [&](TObject *) {
        ++pickerExits;
        // Only the first exit is refused. Without this condition the second Tab below would bring
        // up the message again and the focus could never leave the picker.
        if (pickerExits == 1) {
            ShowMessage(QStringLiteral("Not that date"));
            picker->SetFocus();
        }
    };
    showAndActivate(form);
    picker->SetFocus();

    // ShowMessage does not return until its box is closed, so the closer has to be in place before
    // the key that triggers the message.
    ModalCloser closer;
    Press(Qt::Key_Tab);
    EXPECT_EQ(closer.Texts(), QStringList({"Not that date"}));
    // The window takes the activation back from the closed box as soon as the window system
    // lets it.
    ASSERT_TRUE(WaitUntil([&] { return picker->Focused(); }));
    // Entered once by the first SetFocus and once more when the handler gives the focus back.
    EXPECT_EQ(pickerEnters, 2);
    EXPECT_EQ(boxLog.exits, boxLog.enters) << "the box was never left without being entered";

    Press(Qt::Key_Tab);
    EXPECT_EQ(pickerExits, 2);
    EXPECT_TRUE(box->Focused());
    EXPECT_EQ(closer.Count(), 1);
}

struct FocusRefusal
{
    const char *name;
    // Puts the form into the one state that should make the check box unable to take the focus.
    // The box sits inside the panel, so its parent's state can be varied as well.
    std::function<void(TForm &, TPanel *, TCheckBox *)> arrange;
};

TEST(Focus, SetFocusRaisesWhenTheControlCannotTakeIt)
{
    const FocusRefusal cases[] = {
        {"disabled control", [](TForm &, TPanel *, TCheckBox *box) { box->SetEnabled(false); }},
        {"disabled parent", [](TForm &, TPanel *panel, TCheckBox *) { panel->SetEnabled(false); }},
        {"hidden control", [](TForm &, TPanel *, TCheckBox *box) { box->Hide(); }},
        {"hidden parent", [](TForm &, TPanel *panel, TCheckBox *) { panel->Hide(); }},
        {"hidden form", [](TForm &form, TPanel *, TCheckBox *) { form.Hide(); }},
        {"on no form", [](TForm &, TPanel *, TCheckBox *box) { box->SetParent(nullptr); }},
    };
    for (const FocusRefusal &c : cases) {
        // A fresh form for each case, so that a disabled or hidden control from one case cannot
        // cause the refusal in the next.
        TForm form(nullptr);
        auto *panel = new TPanel(&form);
        panel->SetParent(&form);
        auto *box = new TCheckBox(&form);
        box->SetParent(panel);
        showAndActivate(form);
        // Shows that the box could take the focus beforehand, so the refusal that follows comes
        // from the arranged state alone.
        ASSERT_TRUE(box->CanFocus());
        c.arrange(form, panel, box);
        EXPECT_FALSE(box->CanFocus()) << c.name;
        EXPECT_THROW(box->SetFocus(), EInvalidOperation) << c.name;
    }
}

TEST(Focus, SetFocusOnAControlThatCanTakeIt)
{
    TForm form(nullptr);
    auto *box = new TCheckBox(&form);
    box->SetParent(&form);
    auto *picker = new TDateTimePicker(&form);
    picker->SetParent(&form);
    showAndActivate(form);
    box->SetFocus();
    EXPECT_TRUE(box->Focused());
    picker->SetFocus();
    EXPECT_TRUE(picker->Focused());
    EXPECT_FALSE(box->Focused());
}
