/*
 * Drives the order search form through its own controls and checks it against SQL run on a second
 * connection, other_. Each test sets a period and searches, then compares the IDs shown, the
 * criteria label or the log lines with what the database says independently of the form. Two tests
 * go on to change an order: one reads the saved amount back through other_, the other deletes the
 * row behind the form so that applying the change fails. The whole suite runs once per kind of
 * test database, so each body must hold for SQLite, Firebird and PostgreSQL alike.
 */
#include "SearchFormFixture.h"

#include "support/ModalCloser.h"
#include "support/WaitUntil.h"

#include <zel/platform/core/DateTime.h>

#include <QApplication>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>
#include <memory>
#include <set>

namespace zel::test {
namespace {

using SearchFormTest = SearchFormFixture;

TEST_P(SearchFormTest, SearchShowsExactlyTheRowsTheCriteriaSelect)
{
    struct Case
    {
        const char *what;
        QDate from, to;
        bool deliveredOnly;
        // The same criteria as a hand-written WHERE condition, so the expected IDs do not depend
        // on the SQL the form builds. "1 = 0" selects nothing.
        const char *condition;
    };
    const Case cases[] = {
        {"one month",
         {2024, 3, 1},
         {2024, 3, 31},
         false,
         "DATE_COMMANDE >= '2024-03-01' AND DATE_COMMANDE <= '2024-03-31'"},
        {"one month, delivered",
         {2024, 3, 1},
         {2024, 3, 31},
         true,
         "DATE_COMMANDE >= '2024-03-01' AND DATE_COMMANDE <= '2024-03-31' AND LIVREE = 1"},
        {"one day, its last order included",
         {2024, 6, 30},
         {2024, 6, 30},
         false,
         "DATE_COMMANDE = '2024-06-30'"},
        {"before the first order", {2019, 1, 1}, {2019, 12, 31}, false, "1 = 0"},
    };
    for (const Case &c : cases) {
        SetDates(c.from, c.to);
        // A click toggles the box and its state carries over between cases, so it is clicked only
        // on a mismatch: on for the second case, off again for the third, untouched for the
        // fourth.
        if (form_->DeliveredCheckBox->Checked() != c.deliveredOnly)
            Click(form_->DeliveredCheckBox);
        Search();
        const std::set<int> expected = IdsWhere(c.condition);
        EXPECT_EQ(IdsShown(), expected) << c.what;
        // IdsShown() returns a set, which would hide an order listed twice; comparing the number
        // of rows with the size of the set catches that.
        EXPECT_EQ(form_->Grid->View()->model()->rowCount(), int(expected.size())) << c.what;
        EXPECT_TRUE(form_->CriteriaLabel->Caption().contains(
            QStringLiteral("%1 commande(s)").arg(expected.size())))
            << c.what << ": " << form_->CriteriaLabel->Caption().toStdString();
        // Checked both ways: the phrase must appear for the delivered case and be gone again in
        // the next one.
        EXPECT_EQ(form_->CriteriaLabel->Caption().contains("Livrées uniquement"), c.deliveredOnly)
            << c.what;
    }
}

// The customer's name, the town and the amount select the orders that a filter written here
// keeps from all the orders of the period; the label and the log line describe them in full.
TEST_P(SearchFormTest, NameTownAndAmountSelectWhatTheySayAndAreDescribed)
{
    struct Order
    {
        int id;
        QString name;
        QString town;
        double amount;
    };
    // The orders are read once without the name, town and amount criteria. Matching them in C++
    // keeps the expected result independent of how each database compares case and accents.
    QList<Order> all;
    QSqlQuery query(other_);
    ASSERT_TRUE(query.exec("SELECT O.ID, C.NOM, C.VILLE, O.MONTANT FROM COMMANDES O JOIN CLIENTS C "
                           "ON C.ID = O.CLIENT_ID WHERE O.DATE_COMMANDE >= '2024-01-01' AND "
                           "O.DATE_COMMANDE <= '2024-06-30'"));
    while (query.next())
        all.append({query.value(0).toInt(), query.value(1).toString(), query.value(2).toString(),
                    query.value(3).toDouble()});
    const struct
    {
        QString name;
        QString town;
        // The bounds are typed as text with a decimal comma and a space between thousands; an
        // empty one leaves that side of the range open.
        QString from;
        QString to;
        // The form rewrites what was typed: "250,5" is described as 250,50, and "1 000" with an
        // ordinary space comes back as 1 000,00 with a no-break space.
        QString described;
    } cases[] = {
        {QStringLiteral("le"), {}, {}, {}, QStringLiteral("Client commence par «\u00A0le\u00A0»")},
        {QStringLiteral("LEFÈ"),
         {},
         {},
         {},
         QStringLiteral("Client commence par «\u00A0LEFÈ\u00A0»")},
        {{}, QStringLiteral("Saint-Étienne"), {}, {}, QStringLiteral("Ville : Saint-Étienne")},
        {{},
         {},
         QStringLiteral("100"),
         QStringLiteral("250,5"),
         QStringLiteral("Montant de 100,00 à 250,50")},
        {QStringLiteral("d"),
         {},
         QStringLiteral("1 000"),
         {},
         QStringLiteral("Client commence par «\u00A0d\u00A0», Montant à partir de "
                        "1\u00A0000,00")},
    };
    // This must be the period of the query above, or the expected set would hold orders that the
    // form cannot show.
    SetDates({2024, 1, 1}, {2024, 6, 30});
    for (const auto &c : cases) {
        form_->NameCriteria->SetText(c.name);
        // The form is reused from case to case, so each criterion is set again, the empty ones
        // included. SelectAll lifts the town restriction left by an earlier case before a new town
        // is picked.
        form_->TownChoice->SelectAll();
        if (!c.town.isEmpty())
            form_->TownChoice->SetSelected(form_->TownChoice->Items()->IndexOf(c.town), true);
        form_->AmountPanel->EditDebut()->SetText(c.from);
        form_->AmountPanel->EditFin()->SetText(c.to);
        Search();
        const double from =
            c.from.isEmpty() ? -1e300 : QString(c.from).remove(' ').replace(',', '.').toDouble();
        const double to =
            c.to.isEmpty() ? 1e300 : QString(c.to).remove(' ').replace(',', '.').toDouble();
        std::set<int> expected;
        // An empty name is a prefix of every name, so it restricts nothing, and both amount bounds
        // are inclusive.
        for (const Order &order : all)
            if (order.name.startsWith(c.name, Qt::CaseInsensitive) &&
                (c.town.isEmpty() || order.town == c.town) && order.amount >= from &&
                order.amount <= to)
                expected.insert(order.id);
        // Without this, a criterion that matches no order would let an empty grid pass as correct.
        EXPECT_FALSE(expected.empty()) << c.described.toStdString();
        EXPECT_EQ(IdsShown(), expected) << c.described.toStdString();
        EXPECT_TRUE(form_->CriteriaLabel->Caption().contains(c.described))
            << form_->CriteriaLabel->Caption().toStdString();
        EXPECT_TRUE(LogLines().last().contains(c.described)) << LogLines().last().toStdString();
    }
}

// An order on each side of each bound of the range: the first and the last day are in it, the days
// around it are not, whether the database keeps its dates as dates or as text.
TEST_P(SearchFormTest, TheRangeHoldsItsFirstAndLastDayAndNoDayBeyond)
{
    const QDate first(2023, 12, 1), last(2023, 12, 31);
    // The days work out to 30 November and 1 January outside the range, 1 and 31 December inside
    // it.
    const struct
    {
        int id;
        QDate day;
        bool inside;
    } orders[] = {
        {Orders + 1, first.addDays(-1), false},
        {Orders + 2, first, true},
        {Orders + 3, last, true},
        {Orders + 4, last.addDays(1), false},
    };
    QSqlQuery insert(other_);
    ASSERT_TRUE(insert.prepare("INSERT INTO COMMANDES (ID, NUMERO, CLIENT_ID, DATE_COMMANDE, "
                               "MONTANT, LIVREE) VALUES (?, ?, 1, ?, 10, 1)"));
    // One prepared statement serves the four rows: addBindValue fills the placeholders in order
    // and starts from the first again after exec.
    for (const auto &order : orders) {
        insert.addBindValue(order.id);
        insert.addBindValue(order.id);
        // Bound as a QDate rather than as text, so the driver decides how the day is stored.
        insert.addBindValue(order.day);
        ASSERT_TRUE(insert.exec()) << insert.lastError().text().toStdString();
    }

    SetDates(first, last);
    Search();
    const std::set<int> shown = IdsShown();
    // Checking order by order names the day that is wrong; the comparison of whole sets after it
    // also catches rows that are not among these four.
    for (const auto &order : orders)
        EXPECT_EQ(shown.count(order.id), order.inside ? 1u : 0u)
            << order.day.toString(Qt::ISODate).toStdString();
    EXPECT_EQ(shown, IdsWhere("DATE_COMMANDE >= '2023-12-01' AND DATE_COMMANDE <= '2023-12-31'"));
}

TEST_P(SearchFormTest, EnterSearchesAndEachSearchLeavesOneLogLine)
{
    SetDates({2024, 1, 1}, {2024, 1, 31});
    form_->DeliveredCheckBox->SetFocus();
    QTest::keyClick(form_->DeliveredCheckBox->Widget(), Qt::Key_Return);
    // Checked before Search() is called, so that these records can only come from the Return key.
    EXPECT_GT(form_->Orders->RecordCount(), 0);
    Search();

    const QStringList lines = LogLines();
    // Two searches, two lines: a search run twice by one key press, or a line written when the
    // form opens, would fail here.
    ASSERT_EQ(lines.size(), 2) << lines.join('\n').toStdString();
    for (const QString &line : lines) {
        const QStringList parts = line.split('\t');
        // A fatal check, because the fields are indexed below; a shorter line would be read out of
        // range.
        ASSERT_EQ(parts.size(), 5) << line.toStdString();
        EXPECT_EQ(parts[1], "Recherche");
        EXPECT_TRUE(parts[2].contains("01/01/2024")) << line.toStdString();
        // Both searches use the same criteria, so the current record count must match the earlier
        // line as well.
        EXPECT_EQ(parts[3], QStringLiteral("%1 ligne(s)").arg(form_->Orders->RecordCount()));
    }
}

TEST_P(SearchFormTest, CorrectedAmountIsWrittenByEnregistrer)
{
    SetDates({2024, 2, 1}, {2024, 2, 29});
    Search();
    ASSERT_GT(form_->Orders->RecordCount(), 1);
    QTableView *view = form_->Grid->View();
    const QModelIndex amount = view->model()->index(0, 4);
    // The click makes the first row current, so the ID read next belongs to the order being
    // edited.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier,
                      view->visualRect(amount).center());
    const int id = form_->Orders->FieldByName("ID")->AsInteger();
    // The first digit, sent to the grid, opens the cell editor; the other three must go to that
    // editor, which now has the focus. Together they make 1234.
    QTest::keyClick(view, '1');
    QWidget *editor = QApplication::focusWidget();
    ASSERT_NE(editor, view) << "typing opened no editor";
    QTest::keyClicks(editor, "234");
    QTest::keyClick(editor, Qt::Key_Return);
    // The delegate commits from the event loop, then gives the focus back to the grid.
    ASSERT_TRUE(WaitUntil([&] { return QApplication::focusWidget() == view; }));
    Click(form_->ApplyButton);

    // Reading through the other connection shows that the amount was committed, not merely held by
    // the form.
    QSqlQuery query(other_);
    ASSERT_TRUE(query.exec(QStringLiteral("SELECT MONTANT FROM COMMANDES WHERE ID = %1").arg(id)));
    ASSERT_TRUE(query.next());
    EXPECT_DOUBLE_EQ(query.value(0).toDouble(), 1234.0);
    EXPECT_EQ(form_->Orders->ChangeCount(), 0);
    EXPECT_TRUE(LogLines().last().contains("Enregistrement\t1 modification(s)\t0 erreur(s)"))
        << LogLines().join('\n').toStdString();
}

TEST_P(SearchFormTest, RowGoneMeanwhileShowsTheReconcileDialog)
{
    SetDates({2024, 2, 1}, {2024, 2, 29});
    Search();
    ASSERT_GT(form_->Orders->RecordCount(), 0);
    TDataSet *orders = form_->Orders;
    const int id = orders->FieldByName("ID")->AsInteger();
    // Edit and Post on the dataset leave one pending change; the database is not touched until
    // ApplyButton is clicked.
    orders->Edit();
    orders->FieldByName("MONTANT")->SetValue(1.0);
    orders->Post();
    QSqlQuery query(other_);
    // Each string carries a table and its key column, giving for example DELETE FROM COMMANDES
    // WHERE ID = 7. The order lines go first because they refer to the order.
    for (const char *table : {"LIGNES_COMMANDE WHERE COMMANDE_ID", "COMMANDES WHERE ID"})
        ASSERT_TRUE(query.exec(QStringLiteral("DELETE FROM %1 = %2").arg(table).arg(id)));

    // It must exist before the click: the dialog runs its own event loop inside Click(), which
    // returns only once the dialog is closed. Escape is used because the default Return would
    // press a button and so make a choice.
    ModalCloser closer(Qt::Key_Escape);
    Click(form_->ApplyButton);
    ASSERT_EQ(closer.Count(), 1);
    EXPECT_FALSE(closer.Title().isEmpty());
    EXPECT_EQ(form_->Orders->ChangeCount(), 1) << "the user chose nothing: the change stays";
    EXPECT_TRUE(LogLines().last().contains("1 erreur(s)")) << LogLines().join('\n').toStdString();
}

// The list is not filtered by what is installed, so the suite is also instantiated for kinds that
// cannot run on this machine.
INSTANTIATE_TEST_SUITE_P(Databases, SearchFormTest, testing::ValuesIn(TestDatabaseKinds()),
                         TestDatabaseKindName);

} // namespace
} // namespace zel::test
