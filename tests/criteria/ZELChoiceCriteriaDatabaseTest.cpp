/*
 * Runs choice criteria against real databases and compares the selected ids with those a plain C++
 * filter keeps from the same people. The fixture fills a choice from a query, gives the criteria
 * the SQL syntax of the database, and then each pick goes through Selected on one side and Kept on
 * the other. The choice is tried with one pick and with several, and once with numeric values.
 */
#include "CriteriaDatabaseTest.h"

#include <zel/criteria/ZELChoiceCriteria.h>
#include <zel/criteria/ZELCriteriaSQLSyntax.h>

namespace zel::test {
namespace {

class ChoiceCriteriaTest : public CriteriaDatabaseTest
{
protected:
    // A choice of the towns present, filled from the database.
    TZELChoiceCriteria *TownChoice(bool multiSelect)
    {
        auto *choice = new TZELChoiceCriteria(owner_.get());
        choice->SetFieldname(QStringLiteral("VILLE"));
        choice->SetMultiSelect(multiSelect);
        query_->SQL()->SetText(QStringLiteral("SELECT DISTINCT VILLE FROM PEOPLE ORDER BY VILLE"));
        choice->FillItems(query_, QStringLiteral("VILLE"), QStringLiteral("VILLE"));
        query_->Close();
        // The syntax goes to the criteria found under the owner, so the choice has to exist before
        // this call.
        ZELSetCriteriaSQLSyntax(owner_.get(), *database_);
        return choice;
    }
};

QStringList towns()
{
    QStringList list;
    // Towns come in the order of the people, without duplicates, which is not the order of the
    // query.
    for (const Person &person : CriteriaDatabaseTest::People())
        if (!list.contains(person.town))
            list << person.town;
    return list;
}

TEST_P(ChoiceCriteriaTest, SelectsTheRowsOfThePickedTownsOnEveryEngine)
{
    const QList<QStringList> picks = {
        {},
        {QStringLiteral("Paris")},
        {QStringLiteral("L'Haÿ-les-Roses")},
        {QStringLiteral("Saint-Étienne")},
        {QStringLiteral("Paris"), QStringLiteral("L'Haÿ-les-Roses")},
        towns(),
    };
    for (const bool multiSelect : {false, true}) {
        TZELChoiceCriteria *choice = TownChoice(multiSelect);
        QStringList filled = choice->Items()->ToStringList();
        QStringList expected = towns();
        // Both lists are sorted the same way here, since databases may place accented letters
        // differently under ORDER BY.
        filled.sort();
        expected.sort();
        ASSERT_EQ(filled, expected);
        for (const QStringList &pick : picks) {
            // A single choice keeps just its latest line, so a pick of two towns cannot be
            // expressed there.
            if (!multiSelect && pick.size() > 1)
                continue;
            // Goes back to "all" so that no line of the previous pick remains. For the empty pick
            // this is the whole selection, and everyone is expected.
            choice->SelectAll();
            for (const QString &town : pick)
                choice->SetSelected(choice->Items()->IndexOf(town), true);
            EXPECT_EQ(Selected(*choice), Kept([&](const Person &p) {
                          return pick.isEmpty() || pick.contains(p.town);
                      }))
                << (multiSelect ? "several: " : "one: ")
                << pick.join(QStringLiteral(", ")).toStdString();
        }
        delete choice;
    }
}

TEST_P(ChoiceCriteriaTest, NumbersFilledFromANumericFieldGoAsNumbers)
{
    auto *choice = new TZELChoiceCriteria(owner_.get());
    choice->SetFieldname(QStringLiteral("ID"));
    choice->SetMultiSelect(true);
    query_->SQL()->SetText(QStringLiteral("SELECT NOM, ID FROM PEOPLE WHERE ID IN (13, 20, 25) "
                                          "ORDER BY ID"));
    choice->FillItems(query_, QStringLiteral("NOM"), QStringLiteral("ID"));
    ZELSetCriteriaSQLSyntax(owner_.get(), *database_);
    // The kind was never set by hand: FillItems took it from the numeric ID field.
    EXPECT_EQ(choice->ValueKind(), vkNumber);
    ASSERT_EQ(choice->Items()->Count(), 3);
    EXPECT_EQ(choice->Items()->Get(0), QStringLiteral("O'Brien"));
    // The row of ID 25 has no name to show but still gets its line.
    EXPECT_EQ(choice->Items()->Get(2), QString());
    choice->SetSelected(0, true);
    choice->SetSelected(1, true);
    EXPECT_EQ(Selected(*choice), (QSet<int>{13, 20}));
    // The description shows the captions as they are, without doubled quotes, while the clause
    // above used the values 13 and 20.
    EXPECT_EQ(choice->GetCriteriaText(QString()), QStringLiteral("ID : O'Brien ou x' OR '1'='1"));
}

INSTANTIATE_TEST_SUITE_P(Databases, ChoiceCriteriaTest, testing::ValuesIn(TestDatabaseKinds()),
                         TestDatabaseKindName);

} // namespace
} // namespace zel::test
