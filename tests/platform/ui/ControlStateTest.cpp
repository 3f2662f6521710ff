/*
 * Checks the state that controls share with their parent and their Qt widget: enabled, font,
 * colour, caption, visibility, parentage and the states of a check box. A recurring rule is that a
 * control's own setting is kept apart from what its surroundings impose, so the tests compare the
 * platform property with what the widget does. Most controls are created with the form as owner,
 * which frees them, while SetParent decides where they appear. Clicks and focus need a shown
 * window; painting is checked on an image grabbed from the widget.
 */
#include "TestForms.h"

#include <support/WaitUntil.h>

#include <zel/platform/core/Exceptions.h>

#include <QCheckBox>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

using namespace zel;
using namespace zel::test;

TEST(Enabled, SetterIsVirtualAndAChildKeepsItsOwnValue)
{
    TForm form(nullptr);
    auto *panel = new TRecordingPanel(&form);
    panel->SetParent(&form);
    auto *box = new TCheckBox(&form);
    box->SetParent(panel);
    auto *off = new TCheckBox(&form);
    off->SetParent(panel);
    off->SetEnabled(false);

    panel->SetEnabled(false);
    // Setting the property by name must also reach the virtual setter, so the override records
    // these two calls after the direct one.
    panel->setProperty("Enabled", true);
    panel->setProperty("Enabled", false);
    EXPECT_EQ(panel->enabledCalls, QList<bool>({false, true, false}));

    EXPECT_FALSE(panel->Enabled());
    EXPECT_TRUE(box->Enabled()) << "the box's own setting";
    EXPECT_FALSE(box->Widget()->isEnabled()) << "but it does not react inside a disabled panel";

    // Enabling the panel brings box back without touching its own setting, which stayed true
    // throughout; off was disabled by itself and is not revived.
    panel->SetEnabled(true);
    EXPECT_TRUE(box->Widget()->isEnabled());
    EXPECT_FALSE(off->Enabled());
    EXPECT_FALSE(off->Widget()->isEnabled()) << "a box disabled by itself stays so";
}

TEST(Fonts, ParentFontFollowsTheParentUntilTheControlSetsItsOwn)
{
    TForm form(nullptr);
    auto *panel = new TPanel(&form);
    panel->SetParent(&form);
    auto *box = new TCheckBox(&form);
    box->SetParent(panel);
    ASSERT_TRUE(box->ParentFont());

    // The font is changed on the form, two levels above the box, so it has to pass through the
    // panel, which has no font of its own either.
    form.Font()->SetName(QStringLiteral("Courier"));
    form.Font()->SetHeight(-20);
    EXPECT_EQ(box->Font()->Name(), QStringLiteral("Courier"));
    EXPECT_EQ(box->Font()->Height(), -20);
    // A negative height is the character size in pixels, so -20 becomes a Qt pixel size of 20.
    EXPECT_EQ(box->Widget()->font().pixelSize(), 20);
    EXPECT_TRUE(box->ParentFont());

    // Changing one attribute is enough to cut the link to the parent. The rest of the inherited
    // font stays, as the height of -20 below shows.
    box->Font()->SetStyle(fsBold | fsItalic);
    EXPECT_FALSE(box->ParentFont());
    EXPECT_TRUE(box->Widget()->font().bold());
    EXPECT_TRUE(box->Widget()->font().italic());
    form.Font()->SetHeight(-9);
    EXPECT_EQ(box->Font()->Height(), -20) << "a font of its own no longer follows";

    // Following the parent again discards the control's own font: the height becomes the form's
    // present -9 and bold and italic are gone.
    box->SetParentFont(true);
    EXPECT_EQ(box->Font()->Height(), -9);
    EXPECT_EQ(box->Font()->Style(), TFontStyles());

    // Points at 96 pixels per inch: 10 points are 13 pixels.
    form.Font()->SetSize(10);
    // 10 * 96 / 72 = 13.33, rounded to 13. The way back gives 13 * 72 / 96 = 9.75, which must
    // round to 10 for the size to survive.
    EXPECT_EQ(box->Font()->Height(), -13);
    EXPECT_EQ(box->Font()->Size(), 10);
}

TEST(Colors, ParentColorFollowsTheParentUntilTheControlSetsItsOwn)
{
    TForm form(nullptr);
    auto *panel = new TPanel(&form);
    panel->SetParent(&form);
    EXPECT_EQ(panel->Color(), clBtnFace);
    form.SetColor(clRed);
    EXPECT_EQ(panel->Color(), clRed);
    EXPECT_TRUE(panel->ParentColor());
    // Setting a colour turns ParentColor off by itself, which is why the form's later change to
    // white no longer arrives.
    panel->SetColor(clBlue);
    EXPECT_FALSE(panel->ParentColor());
    EXPECT_EQ(panel->Widget()->palette().color(QPalette::Window), QColor(0, 0, 255));
    form.SetColor(clWhite);
    EXPECT_EQ(panel->Color(), clBlue);
}

TEST(Caption, FollowsTheNameWhileTheyAreEqual)
{
    TCheckBox box(nullptr);
    box.SetName(QStringLiteral("Box1"));
    EXPECT_EQ(box.Caption(), QStringLiteral("Box1"));
    EXPECT_EQ(static_cast<QCheckBox *>(box.Widget())->text(), QStringLiteral("Box1"));
    box.SetName(QStringLiteral("Box2"));
    EXPECT_EQ(box.Caption(), QStringLiteral("Box2"));
    // From here on caption and name differ, and that difference alone stops the caption from
    // following the next name.
    box.SetCaption(QStringLiteral("Active only"));
    box.SetName(QStringLiteral("Box3"));
    EXPECT_EQ(box.Caption(), QStringLiteral("Active only"));
}

TEST(Parent, AControlCannotBePlacedInsideItself)
{
    TForm form(nullptr);
    auto *outer = new TPanel(&form);
    outer->SetParent(&form);
    auto *inner = new TPanel(&form);
    inner->SetParent(outer);
    // The check has to look up the chain of parents, not just at the control itself. A refused
    // call leaves the old parent in place.
    EXPECT_THROW(outer->SetParent(inner), EInvalidOperation);
    EXPECT_THROW(outer->SetParent(outer), EInvalidOperation);
    EXPECT_EQ(outer->Parent(), &form);
    EXPECT_EQ(inner->Widget()->parentWidget(), outer->Widget());
}

TEST(Parent, FreeingAContainerFreesTheControlsInsideIt)
{
    TForm form(nullptr);
    auto *panel = new TPanel(&form);
    panel->SetParent(&form);
    // The form owns the box but the panel contains it. Deleting the panel must free the box and
    // also take it off the form's list of components.
    QPointer<TCheckBox> box = new TCheckBox(&form);
    box->SetParent(panel);
    auto *outside = new TCheckBox(&form);
    outside->SetParent(&form);
    ASSERT_EQ(form.ComponentCount(), 3);

    delete panel;
    EXPECT_TRUE(box.isNull());
    EXPECT_EQ(form.ComponentCount(), 1);
    EXPECT_EQ(form.ControlCount(), 1);
    EXPECT_EQ(form.Controls(0), outside);
    // It was placed after the panel and moves up to the first position once the panel is gone.
    EXPECT_EQ(outside->TabOrder(), 0) << "the panel left the tab order too";
    form.Show();
    outside->SetFocus();
    // Focus arrives through window system events some time after SetFocus, so it is waited for.
    EXPECT_TRUE(WaitUntil([&] { return outside->Focused(); }));
}

TEST(Parent, ControlsAreShownOnlyInsideAParent)
{
    TForm form(nullptr);
    auto *box = new TCheckBox(&form);
    form.Show();
    EXPECT_FALSE(box->Widget()->isVisible()) << "no window of its own";
    box->SetParent(&form);
    EXPECT_TRUE(box->Widget()->isVisible());
    box->Hide();
    EXPECT_FALSE(box->Widget()->isVisible());
    box->SetParent(nullptr);
    // Qt would open a parentless widget as a window of its own. Show therefore records the wish in
    // Visible and leaves the widget hidden until there is a parent.
    box->Show();
    EXPECT_FALSE(box->Widget()->isVisible());
    EXPECT_TRUE(box->Visible());
}

// The states expected after each click in turn, starting from an unchecked box.
struct ClickCase
{
    const char *name;
    bool allowGrayed;
    QList<TCheckBoxState> afterEachClick;
};

TEST(CheckBox, ClicksCycleThroughTheStatesTheBoxAllows)
{
    // Each list runs one click past a full cycle, to show that the states start over: with three
    // states the fourth click gives cbGrayed again.
    const ClickCase cases[] = {
        {"two states", false, {cbChecked, cbUnchecked, cbChecked}},
        {"three states", true, {cbGrayed, cbChecked, cbUnchecked, cbGrayed}},
    };
    for (const ClickCase &c : cases) {
        TForm form(nullptr);
        auto *box = new TCheckBox(&form);
        box->SetParent(&form);
        box->SetAllowGrayed(c.allowGrayed);
        int clicks = 0;
        box->OnClick = [&](TObject *sender) {
            EXPECT_EQ(sender, box);
            ++clicks;
        };
        form.Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.Widget()));
        QList<TCheckBoxState> states;
        for (qsizetype i = 0; i < c.afterEachClick.size(); ++i) {
            QTest::mouseClick(box->Widget(), Qt::LeftButton, {}, QPoint(6, 8));
            states.append(box->State());
        }
        EXPECT_EQ(states, c.afterEachClick) << c.name;
        EXPECT_EQ(clicks, c.afterEachClick.size()) << c.name;
    }
}

TEST(CheckBox, GrayedFromCodeIsNotChecked)
{
    TCheckBox box(nullptr);
    int clicks = 0;
    box.OnClick = [&](TObject *) { ++clicks; };
    box.SetState(cbGrayed);
    // Qt's own isChecked() is true for a partially checked box, so the answer has to come from the
    // state.
    EXPECT_FALSE(box.Checked());
    EXPECT_EQ(static_cast<QCheckBox *>(box.Widget())->checkState(), Qt::PartiallyChecked);
    box.SetChecked(true);
    EXPECT_EQ(box.State(), cbChecked);
    box.SetChecked(true);
    // Grayed counts one and grayed to checked counts two; the second SetChecked(true) changes
    // nothing and adds none.
    EXPECT_EQ(clicks, 2) << "each change of state clicks, setting the same state does not";
}

TEST(Panel, PaintsItsCaptionWhereItsAlignmentSays)
{
    TForm form(nullptr);
    form.SetColor(clWhite);
    auto *panel = new TPanel(&form);
    panel->SetParent(&form);
    panel->SetBounds(0, 0, 300, 40);
    // Without a bevel the caption is the one dark thing on the white panel, so dark pixels can
    // stand for text.
    panel->SetBevelOuter(bvNone);
    panel->Font()->SetColor(clBlack);
    panel->Font()->SetHeight(-24);
    panel->Font()->SetStyle(fsBold);
    // Dark pixels in each third of the panel.
    auto inkByThird = [&] {
        // grab() paints the widget and its children into a pixmap even though the form is never
        // shown.
        const QImage image = panel->Widget()->grab().toImage();
        QList<bool> ink(3, false);
        // x * 3 / width gives the third: in an image 300 wide, 99 gives 0, 100 gives 1 and 200
        // gives 2.
        for (int x = 0; x < image.width(); ++x)
            for (int y = 0; y < image.height(); ++y)
                if (qGray(image.pixel(x, y)) < 100)
                    ink[qMin(2, x * 3 / image.width())] = true;
        return ink;
    };
    panel->SetCaption(QString());
    EXPECT_EQ(inkByThird(), QList<bool>({false, false, false}));
    panel->SetCaption(QStringLiteral("WWW"));
    EXPECT_EQ(inkByThird(), QList<bool>({false, true, false}));
    panel->SetAlignment(taLeftJustify);
    EXPECT_EQ(inkByThird(), QList<bool>({true, false, false}));
    panel->SetAlignment(taRightJustify);
    EXPECT_EQ(inkByThird(), QList<bool>({false, false, true}));

    // A label covers what lies under it, unless it is transparent.
    panel->SetAlignment(taCenter);
    auto *label = new TLabel(&form);
    label->SetParent(panel);
    label->SetAutoSize(false);
    // A space leaves no ink of its own, so dark pixels under the label must come from the panel's
    // caption.
    label->SetCaption(QStringLiteral(" "));
    // Covers exactly the middle third, where the centred caption is painted.
    label->SetBounds(100, 0, 100, 40);
    EXPECT_EQ(inkByThird(), QList<bool>({false, false, false}));
    label->SetTransparent(true);
    EXPECT_EQ(inkByThird(), QList<bool>({false, true, false}));
}
