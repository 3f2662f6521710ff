/*
 * Checks where forms and controls end up: the bounds of a form against its native window, anchored
 * children when their parent is resized, labels that size themselves, and the fonts that decide
 * how much room a caption takes. Positions are compared both in the platform's own properties and
 * in the Qt widget beneath, since a change may start on either side. TRecordingPanel keeps a list
 * of the bounds it is given, which shows the path of a change as well as its result. Windows are
 * waited for where their real frame or size matters.
 */
#include "TestForms.h"

#include <zel/platform/core/TMemoryStream.h>

#include <QFontInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>
#include <memory>

using namespace zel;
using namespace zel::test;

TEST(FormGeometry, OuterBoundsOfAShownFormAreItsBounds)
{
    std::unique_ptr<TTestForm> form(TComponent::Create<TTestForm>(nullptr));
    form->Show();
    // The frame around a window is known for sure once the window is on screen, so frameGeometry
    // is compared after this wait.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form->Widget()));
    EXPECT_EQ(form->Widget()->frameGeometry(), QRect(440, 361, 654, 352));
    EXPECT_EQ(form->BoundsRect(), QRect(440, 361, 654, 352));

    form->SetBounds(100, 50, 500, 300);
    EXPECT_EQ(form->Widget()->frameGeometry(), QRect(100, 50, 500, 300));
    // The window system moving and resizing the window is taken as it is.
    form->Widget()->move(120, 70);
    form->Widget()->resize(520, 310);
    EXPECT_EQ(form->BoundsRect(), QRect(120, 70, 520, 310));
    EXPECT_EQ(form->ClientWidth(), form->Widget()->width());

    // The inside of the window, without the frame the window system adds.
    form->SetClientWidth(300);
    form->SetClientHeight(200);
    EXPECT_EQ(form->Widget()->size(), QSize(300, 200));
    // Width and Height include the frame, so they exceed the client size of 300 x 200 by whatever
    // the frame takes.
    EXPECT_EQ(form->Widget()->frameGeometry().size(), QSize(form->Width(), form->Height()));
}

TEST(FormGeometry, ScreenCenterPlacesTheFormInTheMiddleOfTheScreen)
{
    TForm form(nullptr);
    form.SetBounds(0, 0, 400, 200);
    form.SetPosition(poScreenCenter);
    form.Show();
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // Centring uses the available area, which leaves out task bars and the like. With an area of
    // 1920 x 1080 at (0, 0), the form would stand at (760, 440).
    EXPECT_EQ(form.BoundsRect(), QRect(screen.x() + (screen.width() - 400) / 2,
                                       screen.y() + (screen.height() - 200) / 2, 400, 200));
    EXPECT_EQ(form.Widget()->frameGeometry(), form.BoundsRect());
}

TEST(Bounds, EveryChangeOfTheFourPassesThroughSetBounds)
{
    TForm form(nullptr);
    auto *panel = new TRecordingPanel(&form);
    panel->SetParent(&form);
    panel->SetBounds(10, 20, 30, 40);
    // Drops what the placing above recorded, so the list holds just the six changes that follow.
    panel->bounds.clear();

    panel->SetLeft(11);
    panel->SetTop(21);
    panel->SetWidth(31);
    panel->SetHeight(41);
    // Writing by property name, as a description does, must reach SetBounds just like the direct
    // setters.
    panel->setProperty("Left", 12);
    panel->setProperty("Height", 42);
    // Each entry is the complete rectangle with one value changed: SetLeft(11) turns (10, 20, 30,
    // 40) into (11, 20, 30, 40).
    EXPECT_EQ(panel->bounds,
              QList<QRect>({QRect(11, 20, 30, 40), QRect(11, 21, 30, 40), QRect(11, 21, 31, 40),
                            QRect(11, 21, 31, 41), QRect(12, 21, 31, 41), QRect(12, 21, 31, 42)}));
    EXPECT_EQ(panel->Widget()->geometry(), QRect(12, 21, 31, 42));

    // Reading a description sets them one by one, through the same path.
    TForm source(nullptr);
    source.SetName(QStringLiteral("Source"));
    auto *stored = new TRecordingPanel(&source);
    stored->SetName(QStringLiteral("Stored"));
    stored->SetParent(&source);
    stored->SetBounds(5, 6, 7, 8);
    TMemoryStream stream;
    stream.WriteComponent(&source);
    // Reading starts at the current position, so the stream is rewound after writing.
    stream.SetPosition(0);
    TForm target(nullptr);
    stream.ReadComponent(&target);
    auto *read = qobject_cast<TRecordingPanel *>(target.FindComponent(QStringLiteral("Stored")));
    ASSERT_NE(read, nullptr);
    ASSERT_GE(read->bounds.size(), 4);
    // Just the last four calls are compared, as creating the panel may record others. They arrive
    // in the order left, top, width, height; 185 x 41 is the size the new panel had until its
    // stored width and height were read.
    EXPECT_EQ(read->bounds.mid(read->bounds.size() - 4),
              QList<QRect>({QRect(5, 0, 185, 41), QRect(5, 6, 185, 41), QRect(5, 6, 7, 41),
                            QRect(5, 6, 7, 8)}));
}

// A set of anchors and the child's expected bounds after the parent has grown.
struct AnchorCase
{
    const char *name;
    TAnchors anchors;
    QRect expected;
};

// The child starts 130 from the right edge (200 - 70) and 60 from the bottom (100 - 40). In the
// grown parent those edges lie at 300 - 130 = 170 and 160 - 60 = 100. Moving gives left 120 or top
// 70; stretching gives width 150 or height 90.
TEST(Anchors, ChildrenFollowTheirAnchorsWhenTheParentIsResized)
{
    // A child at (20, 10, 50, 30) of a 200 x 100 parent that grows to 300 x 160.
    const AnchorCase cases[] = {
        {"left and top: nothing moves", TAnchors(akLeft) | akTop, QRect(20, 10, 50, 30)},
        {"right: keeps its distance to the right edge", TAnchors(akRight) | akTop,
         QRect(120, 10, 50, 30)},
        {"left and right: stretches", TAnchors(akLeft) | akRight | akTop, QRect(20, 10, 150, 30)},
        {"bottom: keeps its distance to the bottom edge", TAnchors(akLeft) | akBottom,
         QRect(20, 70, 50, 30)},
        {"all four: stretches both ways", TAnchors(akLeft) | akTop | akRight | akBottom,
         QRect(20, 10, 150, 90)},
        {"none: keeps its centre in proportion", TAnchors(), QRect(42, 25, 50, 30)},
    };
    for (const AnchorCase &c : cases) {
        TForm form(nullptr);
        auto *parent = new TPanel(&form);
        parent->SetParent(&form);
        parent->SetBounds(0, 0, 200, 100);
        auto *child = new TRecordingPanel(&form);
        child->SetParent(parent);
        child->SetBounds(20, 10, 50, 30);
        child->SetAnchors(c.anchors);
        child->bounds.clear();
        // The parent moves as well as grows. The child's bounds are relative to its parent, so the
        // move alone must not change them.
        parent->SetBounds(5, 5, 300, 160);
        // Without anchors the centre (45, 25) scales to (67.5, 40). Less half the size, that is
        // left 42.5, cut to 42, and top 25.
        EXPECT_EQ(child->BoundsRect(), c.expected) << c.name;
        // One call even when both position and size change, and none when the child stays where it
        // is.
        EXPECT_EQ(child->bounds.size(), c.expected == QRect(20, 10, 50, 30) ? 0 : 1)
            << c.name << ": moved through SetBounds";
        // Back to the first size: back to the first place.
        parent->SetBounds(5, 5, 200, 100);
        // Going back must not build up rounding errors. Scaling from the rounded left of 42 would
        // give 67 * 200 / 300 - 25 = 19.67, not exactly 20.
        EXPECT_EQ(child->BoundsRect(), QRect(20, 10, 50, 30)) << c.name;
    }
}

TEST(Anchors, FormResizedByTheWindowSystemMovesItsAnchoredChildren)
{
    TForm form(nullptr);
    form.SetBounds(0, 0, 400, 300);
    auto *box = new TCheckBox(&form);
    box->SetParent(&form);
    box->SetBounds(300, 250, 80, 20);
    box->SetAnchors(TAnchors(akRight) | akBottom);
    form.Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.Widget()));
    form.Widget()->resize(500, 350);
    // The gaps of 20 to the right (400 - 380) and 30 below (300 - 270) are kept: 500 - 20 - 80 =
    // 400 and 350 - 30 - 20 = 300.
    EXPECT_EQ(box->BoundsRect(), QRect(400, 300, 80, 20));
    // Moving the child by code makes its new place the one it keeps.
    box->SetLeft(100);
    form.Widget()->resize(450, 350);
    // At width 500 the new place left 500 - 180 = 320 to the right, so at width 450 the left is
    // 450 - 320 - 80 = 50.
    EXPECT_EQ(box->Left(), 50);
}

TEST(Label, AutoSizeFitsTheCaption)
{
    TForm form(nullptr);
    auto *label = new TLabel(&form);
    label->SetParent(&form);
    label->SetBounds(7, 8, 17, 21);
    label->SetCaption(QStringLiteral("du"));
    // Exactly the room Qt needs to show the caption.
    EXPECT_EQ(label->Widget()->size(), label->Widget()->sizeHint());
    EXPECT_EQ(label->Left(), 7);
    EXPECT_EQ(label->Top(), 8);

    const int shortWidth = label->Width();
    label->SetCaption(QStringLiteral("A much longer caption"));
    EXPECT_GT(label->Width(), shortWidth);
    // The label must measure itself again when its font changes, with no new caption to prompt it.
    label->Font()->SetHeight(-30);
    EXPECT_GE(label->Height(), 30) << "a larger font makes a taller label";

    // Right-aligned, it keeps its right edge.
    label->SetAlignment(taRightJustify);
    const int right = label->Left() + label->Width();
    label->SetCaption(QStringLiteral("short"));
    EXPECT_EQ(label->Left() + label->Width(), right);

    // Turned off before the bounds are set, or the next caption would resize the label.
    label->SetAutoSize(false);
    label->SetBounds(7, 8, 17, 21);
    label->SetCaption(QStringLiteral("a caption that does not fit"));
    EXPECT_EQ(label->BoundsRect(), QRect(7, 8, 17, 21));
}

TEST(DatePicker, WidthSetByCodeHolds)
{
    TForm form(nullptr);
    auto *picker = new TDateTimePicker(&form);
    picker->SetParent(&form);
    picker->SetWidth(90);
    form.Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.Widget()));
    picker->Font()->SetHeight(-16);
    picker->SetDate(EncodeDate(2008, 12, 31));
    // Lets Qt deliver the layout and font events still pending, any of which could have widened
    // the field.
    QCoreApplication::processEvents();
    EXPECT_EQ(picker->Width(), 90);
    EXPECT_EQ(picker->Widget()->width(), 90);
}

TEST(Fonts, ClassicInterfaceFontKeepsCaptionsInTheirDesignedRoom)
{
    std::unique_ptr<TTestForm> form(TComponent::Create<TTestForm>(nullptr));
    // QFontInfo tells which font is really used, whereas QFont gives the one asked for.
    const QFontInfo shown(form->CheckBox1->Widget()->font());
    EXPECT_EQ(shown.family(), QStringLiteral("Tahoma")) << "the font carried by the library";
    EXPECT_TRUE(shown.exactMatch());
    EXPECT_EQ(form->Font()->Name(), QStringLiteral("MS Sans Serif")) << "the name stored stays";
    EXPECT_LE(form->CheckBox1->Widget()->sizeHint().width(), form->CheckBox1->Width())
        << "\"ZELCheckBox1\" fits its 97 pixels";
}

// The whole name is compared without regard to case: "ms shell dlg" is replaced, but "MS Sans", a
// mere beginning of a classic name, is not.
TEST(Fonts, OnlyClassicNamesAreReplaced)
{
    const struct
    {
        const char *stored;
        const char *shown;
    } cases[] = {{"MS Sans Serif", "Tahoma"},
                 {"ms shell dlg", "Tahoma"},
                 {"MS Shell Dlg 2", "Tahoma"},
                 {"DejaVu Sans", "DejaVu Sans"},
                 {"MS Sans", "MS Sans"}};
    for (const auto &c : cases) {
        TFont font;
        font.SetName(QString::fromUtf8(c.stored));
        EXPECT_EQ(font.ToQFont().family(), QString::fromUtf8(c.shown)) << c.stored;
    }
}
