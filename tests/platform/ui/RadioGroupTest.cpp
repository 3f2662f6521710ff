/*
 * Drives a real radio group through Qt's simulated mouse and keyboard and compares what the
 * buttons show with what ItemIndex reports. Each test puts the group on a form, fills its lines
 * and waits for the window to be exposed before any input goes in. The first test follows clicks,
 * choices made by code and a deleted line; the second follows the focus and the arrow keys.
 */
#include <support/WaitUntil.h>

#include <zel/platform/core/Exceptions.h>
#include <zel/platform/ui/TForm.h>
#include <zel/platform/ui/TGroupBox.h>
#include <zel/platform/ui/TRadioGroup.h>

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QTest>

#include <gtest/gtest.h>

using namespace zel;
using namespace zel::test;

namespace {

void ClickButton(QWidget *button)
{
    // Aims 6 pixels from the left edge at mid-height, because a Qt radio button answers clicks on
    // its indicator and text, not on the empty space of a wide button.
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
}

bool IsChecked(const TRadioGroup &group, int index)
{
    // The cast is unchecked and Button gives null for a line that is gone, so index must name an
    // existing line.
    return static_cast<QAbstractButton *>(group.Button(index))->isChecked();
}

TEST(RadioGroup, ItemsBecomeButtonsInColumnsAndAClickChoosesOne)
{
    TForm form(nullptr);
    form.SetBounds(100, 100, 400, 300);
    auto *group = new TRadioGroup(&form);
    group->SetParent(&form);
    group->SetBounds(8, 8, 300, 120);
    group->SetCaption("Priorité");
    int clicks = 0;
    group->OnClick = [&](TObject *sender) {
        EXPECT_EQ(sender, group);
        ++clicks;
    };
    group->Items()->SetText("Haute\nNormale\nBasse\nAucune\n");
    group->SetColumns(2);
    form.Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.Widget()));

    EXPECT_EQ(static_cast<QGroupBox *>(group->Widget())->title(), "Priorité");
    EXPECT_EQ(static_cast<QAbstractButton *>(group->Button(2))->text(), "Basse");
    // Two lines per column: the third button heads the second column.
    EXPECT_EQ(group->Button(2)->y(), group->Button(0)->y());
    EXPECT_GT(group->Button(2)->x(), group->Button(0)->x());
    EXPECT_GT(group->Button(1)->y(), group->Button(0)->y());
    EXPECT_EQ(group->ItemIndex(), -1);

    ClickButton(group->Button(2));
    EXPECT_EQ(group->ItemIndex(), 2);
    EXPECT_EQ(clicks, 1);
    // Clicking the chosen button again must leave the count at 1, since OnClick follows a change
    // of choice and not the mouse.
    ClickButton(group->Button(2));
    EXPECT_EQ(clicks, 1) << "the same line again is no change";

    group->SetItemIndex(0);
    EXPECT_TRUE(IsChecked(*group, 0));
    EXPECT_FALSE(IsChecked(*group, 2));
    group->SetItemIndex(-1);
    EXPECT_FALSE(IsChecked(*group, 0)) << "none chosen";
    // Four lines have the indexes 0 to 3, so 4 is the first one past the end; -1 below them is
    // accepted and clears the choice.
    EXPECT_THROW(group->SetItemIndex(4), EListError);
    EXPECT_EQ(clicks, 1) << "code choosing fires no click";

    group->Items()->Delete(3);
    EXPECT_EQ(group->Button(3), nullptr);
}

TEST(RadioGroup, TabGivesTheFocusToTheChosenButtonAndArrowsChooseAnother)
{
    TForm form(nullptr);
    form.SetBounds(100, 100, 400, 300);
    auto *box = new TGroupBox(&form);
    box->SetParent(&form);
    box->SetBounds(8, 8, 300, 200);
    auto *group = new TRadioGroup(&form);
    group->SetParent(box);
    group->SetBounds(8, 20, 200, 120);
    group->Items()->SetText("Haute\nNormale\nBasse\n");
    group->SetItemIndex(1);
    form.Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.Widget()));

    group->SetFocus();
    ASSERT_TRUE(WaitUntil([&] { return QApplication::focusWidget() == group->Button(1); }));
    QTest::keyClick(group->Button(1), Qt::Key_Down);
    EXPECT_EQ(group->ItemIndex(), 2);
    // The group counts as focused although the Qt focus is on one of its buttons.
    EXPECT_TRUE(group->Focused());
}

} // namespace
