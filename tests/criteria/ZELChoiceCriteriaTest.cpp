/*
 * Checks the choice criterion without a database: the SQL and the French description it produces,
 * its refusal of bad numbers, and the behaviour of its checked list under the keyboard. Items
 * holds the captions, Values the matching SQL values, and the picked lines decide the form of the
 * clause: none for "all", an equality for one line, IN for several.
 */
#include <zel/criteria/ZELChoiceCriteria.h>
#include <zel/platform/core/Exceptions.h>
#include <zel/platform/ui/TForm.h>

#include <QListWidget>
#include <QTest>

#include <gtest/gtest.h>

using namespace zel;

namespace {

TEST(ZELChoiceCriteria, AllContributesNothingOneGivesEqualitySeveralGiveIn)
{
    TZELChoiceCriteria choice(nullptr);
    choice.SetFieldname(QStringLiteral("C.VILLE"));
    choice.SetFieldLabel(QStringLiteral("Ville"));
    choice.Items()->SetText(QStringLiteral("Paris\nL'Haÿ-les-Roses\nNîmes\n"));
    choice.Values()->SetText(QStringLiteral("PARIS\nL'HAY\n"));
    EXPECT_EQ(choice.ComboBox()->Items()->ToStringList(),
              (QStringList{QStringLiteral("(Tous)"), QStringLiteral("Paris"),
                           QStringLiteral("L'Haÿ-les-Roses"), QStringLiteral("Nîmes")}));
    EXPECT_EQ(choice.GetSQLClause(false), QString());
    EXPECT_EQ(choice.GetCriteriaText(QStringLiteral(", ")), QString());

    choice.SetSelected(1, true);
    // The clause takes the value and doubles its apostrophe, L'HAY becoming 'L''HAY', whereas the
    // description takes the caption.
    EXPECT_EQ(choice.GetSQLClause(false), QStringLiteral("(C.VILLE = 'L''HAY')"));
    EXPECT_EQ(choice.GetSQLClause(true), QStringLiteral(" AND (C.VILLE = 'L''HAY')"));
    EXPECT_EQ(choice.GetCriteriaText(QStringLiteral(", ")),
              QStringLiteral("Ville : L'Haÿ-les-Roses, "));
    // Without a line of Values, the line of Items is the value.
    choice.SetSelected(2, true);
    EXPECT_FALSE(choice.Selected(1));
    EXPECT_EQ(choice.GetSQLClause(false), QStringLiteral("(C.VILLE = 'Nîmes')"));

    choice.SetMultiSelect(true);
    // Changing to several picks starts again from "all", so the earlier Nîmes is gone from the
    // clause.
    EXPECT_EQ(choice.GetSQLClause(false), QString());
    for (int i = 0; i < 3; ++i)
        choice.SetSelected(i, true);
    // Picking every line is not the same as "all": the IN list is still written, and in SQL it
    // leaves out rows whose field is null.
    EXPECT_EQ(choice.GetSQLClause(false),
              QStringLiteral("(C.VILLE IN ('PARIS', 'L''HAY', 'Nîmes'))"));
    EXPECT_EQ(choice.GetCriteriaText(QString()),
              QStringLiteral("Ville : Paris, L'Haÿ-les-Roses ou Nîmes"));
    // The three lines were picked just above, so the empty results come from disabling the
    // control.
    choice.SetEnabled(false);
    EXPECT_EQ(choice.GetSQLClause(false), QString());
    EXPECT_EQ(choice.GetCriteriaText(QString()), QString());
}

TEST(ZELChoiceCriteria, ANumberChoiceRefusesAValueThatIsNotANumber)
{
    TZELChoiceCriteria choice(nullptr);
    choice.SetFieldname(QStringLiteral("ID"));
    choice.SetValueKind(vkNumber);
    choice.Items()->SetText(QStringLiteral("un\ndeux\n"));
    choice.Values()->SetText(QStringLiteral("1\n2 OR 1=1\n"));
    choice.SetSelected(0, true);
    EXPECT_EQ(choice.GetSQLClause(false), QStringLiteral("(ID = 1)"));
    // Picking the bad line raises nothing yet. Numbers are written without quotes, so the check
    // comes when the clause is built, and the message names the field, the value and the caption.
    choice.SetSelected(1, true);
    try {
        choice.GetSQLClause(false);
        ADD_FAILURE() << "a value that is not a number went to SQL";
    } catch (const EConvertError &error) {
        EXPECT_EQ(error.Message(),
                  QStringLiteral("ID : la valeur « 2 OR 1=1 » de « deux » n'est pas un nombre"));
    }
    // Two items give the indexes 0 and 1, so 2 is out of range.
    EXPECT_THROW(choice.SetSelected(2, true), EListError);
}

TEST(ZELChoiceCriteria, InTheCheckedListAllAndTheLinesExcludeEachOther)
{
    TForm form(nullptr);
    form.SetBounds(100, 100, 300, 200);
    auto &choice = *new TZELChoiceCriteria(&form);
    choice.SetParent(&form);
    choice.SetMultiSelect(true);
    choice.SetBounds(10, 10, 160, 120);
    choice.Items()->SetText(QStringLiteral("Paris\nLyon\n"));
    auto *view = static_cast<QListWidget *>(choice.CheckListBox()->Widget());
    form.Show();
    // Key presses and focus need an active window, so the test stops here if the form does not get
    // it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.Widget()));
    view->setFocus();
    // The space bar checks or unchecks the current line, as a click on its box does.
    const auto toggle = [&](int row) {
        view->setCurrentRow(row);
        QTest::keyClick(view, Qt::Key_Space);
    };
    const auto checks = [&] {
        QList<bool> states;
        for (int row = 0; row < view->count(); ++row)
            states << (view->item(row)->checkState() == Qt::Checked);
        return states;
    };
    // Row 0 is the "all" line, which starts checked. Line i of Items stands on row i + 1.
    EXPECT_EQ(checks(), (QList<bool>{true, false, false}));
    toggle(1);
    EXPECT_EQ(checks(), (QList<bool>{false, true, false}));
    toggle(2);
    EXPECT_EQ(checks(), (QList<bool>{false, true, true}));
    EXPECT_TRUE(choice.Selected(0) && choice.Selected(1));
    toggle(0);
    EXPECT_EQ(checks(), (QList<bool>{true, false, false}));
    // Checks Paris and unchecks it again. With no line left, "all" checks itself, so the list does
    // not end up with nothing checked.
    toggle(1);
    toggle(1);
    EXPECT_EQ(checks(), (QList<bool>{true, false, false}));
    EXPECT_EQ(choice.GetSQLClause(false), QString());
}

} // namespace
