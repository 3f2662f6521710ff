/*
 * Checks which SQL clause and which description a check box criterion yields. The first test runs
 * a table of states through one fresh box per row, reading the bare clause, the conjunction and
 * the text, then adding the clause to an existing condition. The other two cover boxes chained
 * onto an empty text and a box on a disabled panel. Together they fix that a box disabled itself
 * yields nothing, and that the description needs a checked box with a caption.
 */
#include <zel/criteria/ZELCheckBox.h>
#include <zel/platform/ui/TPanel.h>

#include <gtest/gtest.h>

using namespace zel;

namespace {

struct BoxCase
{
    const char *what;
    TCheckBox::TCheckBoxState state;
    bool enabled;
    QString whenTrue;
    QString whenFalse;
    QString caption;
    QString bare;
    // Empty whenever bare is empty, so an unused box leaves no stray " and ()" in the text.
    QString conjunction;
    QString text; // with the suffix ", "
};

} // namespace

TEST(ZELCheckBox, ClauseAndCriteriaTextFollowStateAndEnabled)
{
    const QString active = QStringLiteral("ACTIVE = 1");
    const QString inactive = QStringLiteral("ACTIVE = 0");
    const QString caption = QStringLiteral("Active only");
    // The conjunction is the chosen clause between " and (" and ") ", so two blanks become " and (
    // ) "; a clause counts as absent when it has no characters at all.
    const std::vector<BoxCase> cases{
        {"checked",
         TCheckBox::cbChecked,
         true,
         active,
         {},
         caption,
         active,
         " and (ACTIVE = 1) ",
         "Active only, "},
        {"unchecked, no false clause",
         TCheckBox::cbUnchecked,
         true,
         active,
         {},
         caption,
         {},
         {},
         {}},
        {"unchecked with a false clause",
         TCheckBox::cbUnchecked,
         true,
         active,
         inactive,
         caption,
         inactive,
         " and (ACTIVE = 0) ",
         {}},
        {"grayed counts as unchecked",
         TCheckBox::cbGrayed,
         true,
         active,
         inactive,
         caption,
         inactive,
         " and (ACTIVE = 0) ",
         {}},
        {"disabled and checked",
         TCheckBox::cbChecked,
         false,
         active,
         inactive,
         caption,
         {},
         {},
         {}},
        {"disabled and unchecked",
         TCheckBox::cbUnchecked,
         false,
         active,
         inactive,
         caption,
         {},
         {},
         {}},
        {"checked with an empty caption",
         TCheckBox::cbChecked,
         true,
         active,
         {},
         {},
         active,
         " and (ACTIVE = 1) ",
         {}},
        {"a clause of blanks is wrapped",
         TCheckBox::cbChecked,
         true,
         QStringLiteral("  "),
         {},
         caption,
         "  ",
         " and (  ) ",
         "Active only, "},
    };
    for (const BoxCase &c : cases) {
        TZELCheckBox box(nullptr);
        box.SetAllowGrayed(true);
        box.SetState(c.state);
        box.SetEnabled(c.enabled);
        box.SetSQLclauseTrue(c.whenTrue);
        box.SetSQLclauseFalse(c.whenFalse);
        box.SetCaption(c.caption);
        EXPECT_EQ(box.GetSQLClause(false), c.bare) << c.what;
        EXPECT_EQ(box.GetSQLClause(true), c.conjunction) << c.what;
        EXPECT_EQ(box.GetCriteriaText(QStringLiteral(", ")), c.text) << c.what;
        // A text that already holds a condition, so the box must append its conjunction; where
        // that is empty the text stays "X = 1".
        QString sql = QStringLiteral("X = 1");
        box.AddSQLClause(sql);
        EXPECT_EQ(sql, QStringLiteral("X = 1") + c.conjunction) << c.what;
    }
}

TEST(ZELCheckBox, FirstConditionEntersWithoutBrackets)
{
    // The first box meets an empty text and its clause goes in as written; the second meets a
    // filled one and is wrapped.
    TZELCheckBox first(nullptr);
    first.SetSQLclauseTrue(QStringLiteral("A = 1 OR B = 2"));
    first.SetChecked(true);
    TZELCheckBox second(nullptr);
    second.SetSQLclauseTrue(QStringLiteral("C = 3"));
    second.SetChecked(true);
    QString sql;
    first.AddSQLClause(sql);
    second.AddSQLClause(sql);
    EXPECT_EQ(sql, QStringLiteral("A = 1 OR B = 2 and (C = 3) "));
}

TEST(ZELCheckBox, TheBoxOwnEnabledCountsNotItsParents)
{
    TPanel panel(nullptr);
    auto *box = new TZELCheckBox(&panel);
    box->SetParent(&panel);
    box->SetSQLclauseTrue(QStringLiteral("A = 1"));
    box->SetCaption(QStringLiteral("A"));
    box->SetChecked(true);
    // Only the parent is disabled: the box's own flag stays true, so its clause and text remain.
    panel.SetEnabled(false);
    EXPECT_EQ(box->GetSQLClause(false), QStringLiteral("A = 1"));
    EXPECT_EQ(box->GetCriteriaText(QStringLiteral("!")), QStringLiteral("A!"));
}
