/*
 * Checks that a resized panel shifts its children by half the change in its own size and leaves
 * their sizes alone. A table of resizes runs on the range panel, a new one for each case, and
 * compares the children's rectangles from before and after. The second test gives the plain panel
 * a check box, to show that a child added from outside moves by the same rule and that storing
 * names moves nothing.
 */
#include <zel/criteria/ZELDateTimePanels.h>
#include <zel/platform/ui/TCheckBox.h>

#include <QRect>
#include <functional>
#include <gtest/gtest.h>

using namespace zel;

namespace {

QList<QRect> childBounds(const TWinControl &control)
{
    QList<QRect> bounds;
    for (int i = 0; i < control.ControlCount(); ++i)
        bounds.append(control.Controls(i)->BoundsRect());
    return bounds;
}

// One case: change runs on a fresh panel of 240 by 30, panel is the rectangle it must have
// afterwards, and dx and dy are the shift expected of each child.
struct Recentring
{
    const char *what;
    std::function<void(TZELDateTimePanel &)> change;
    QRect panel;
    int dx;
    int dy;
};

} // namespace

TEST(ZELDateTimePanel, ResizingMovesEveryChildByHalfTheChangeWithoutResizingIt)
{
    // The halves are cut toward zero, so 3 narrower gives -1, not -2, and 11 higher gives 5.
    const Recentring cases[] = {
        {"wider by 100", [](auto &p) { p.SetWidth(340); }, {0, 0, 340, 30}, 50, 0},
        {"narrower by 3", [](auto &p) { p.SetWidth(237); }, {0, 0, 237, 30}, -1, 0},
        {"wider by 3", [](auto &p) { p.SetWidth(243); }, {0, 0, 243, 30}, 1, 0},
        {"narrower by 1, halved toward zero",
         [](auto &p) { p.SetWidth(239); },
         {0, 0, 239, 30},
         0,
         0},
        {"higher by 11", [](auto &p) { p.SetHeight(41); }, {0, 0, 240, 41}, 0, 5},
        {"lower by 11", [](auto &p) { p.SetHeight(19); }, {0, 0, 240, 19}, 0, -5},
        {"both at once", [](auto &p) { p.SetBounds(4, 6, 250, 40); }, {4, 6, 250, 40}, 5, 5},
        {"each change on its own",
         [](auto &p) {
             // Each step of 3 moves the children by 1, so two steps give 2 where a single step of
             // 6 would give 3.
             p.SetWidth(243);
             p.SetWidth(246);
         },
         {0, 0, 246, 30},
         2,
         0},
        {"moved without a resize",
         [](auto &p) {
             p.SetLeft(208);
             p.SetTop(160);
         },
         {208, 160, 240, 30},
         0,
         0},
        {"the same size again",
         [](auto &p) {
             p.SetWidth(240);
             p.SetHeight(30);
             p.SetBounds(0, 0, 240, 30);
         },
         {0, 0, 240, 30},
         0,
         0},
    };
    for (const Recentring &c : cases) {
        TZELDateBetweenPanel panel(nullptr);
        const QList<QRect> before = childBounds(panel);
        // Without children the comparison below would hold for any shift.
        ASSERT_EQ(before.size(), 4);
        c.change(panel);
        EXPECT_EQ(panel.BoundsRect(), c.panel) << c.what;
        QList<QRect> expected;
        for (const QRect &r : before)
            expected.append(r.translated(c.dx, c.dy));
        EXPECT_EQ(childBounds(panel), expected) << c.what;
    }
}

TEST(ZELDateTimePanel, RecentresAnyChildrenAndStoresItsNames)
{
    TZELDateTimePanel panel(nullptr);
    EXPECT_EQ(panel.LabelDebut(), nullptr);
    EXPECT_EQ(panel.LabelFin(), nullptr);
    EXPECT_EQ(panel.BoundsRect(), QRect(0, 0, 185, 41)) << "the plain panel's own size";
    auto *box = new TCheckBox(&panel);
    box->SetParent(&panel);
    box->SetBounds(20, 10, 97, 17);
    // From 185 by 41 this is 10 wider and 10 lower, so the box goes from 20 to 25 across and from
    // 10 to 5 down.
    panel.SetBounds(0, 0, 195, 31);
    EXPECT_EQ(box->BoundsRect(), QRect(25, 5, 97, 17));

    panel.SetFieldname(QStringLiteral("DT"));
    panel.SetFieldLabel(QStringLiteral("Période"));
    EXPECT_EQ(panel.property("Fieldname").toString(), QStringLiteral("DT"));
    EXPECT_EQ(panel.property("FieldLabel").toString(), QStringLiteral("Période"));
    EXPECT_EQ(box->BoundsRect(), QRect(25, 5, 97, 17)) << "setting the names moves nothing";
}
