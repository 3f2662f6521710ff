/*
 * Checks the order entry form against the database itself: a test edits through the form's
 * datasets, calls Save, and reads the outcome back with SQL over the fixture's second connection.
 * What that connection sees has therefore really been written, not just held in the form. The
 * cases cover showing an order, changing a line, a new order, a refused line, a conflict with
 * another user, and the ways to open the form from the search screen. Each test runs once for
 * every database kind the suite is given.
 */
#include "SearchFormFixture.h"

#include <zel/platform/core/Exceptions.h>

#include <QSqlError>
#include <QTableView>
#include <QWindow>

namespace zel::test {
namespace {

// The entry form of an order, opened from the search screen over the sample orders.
class OrderFormTest : public SearchFormFixture
{
protected:
    // Returns the first column of the first row. With no row it returns an invalid QVariant, which
    // converts to 0 or to an empty string, so a missing record shows up as a wrong value and not
    // as an error.
    QVariant Scalar(const QString &sql)
    {
        QSqlQuery query(other_);
        EXPECT_TRUE(query.exec(sql)) << query.lastError().text().toStdString();
        return query.next() ? query.value(0) : QVariant();
    }
    // An order of the sample with two lines or more.
    qint64 OrderWithLines()
    {
        // Grouping by order makes MIN the key of each group, and the sort puts the smallest first,
        // which is the row Scalar reads. If no order had two lines the result would be 0, the key
        // that Open takes for a new order.
        return Scalar("SELECT MIN(COMMANDE_ID) FROM LIGNES_COMMANDE GROUP BY COMMANDE_ID HAVING "
                      "COUNT(*) >= 2 ORDER BY 1")
            .toLongLong();
    }
    // Adds up the stored lines, so it moves only when a save has reached LIGNES_COMMANDE; the
    // tests take it before and after to tell whether anything was written.
    double LinesTotal(qint64 order)
    {
        return Scalar(QStringLiteral("SELECT SUM(QUANTITE * PRIX_UNITAIRE) FROM LIGNES_COMMANDE "
                                     "WHERE COMMANDE_ID = %1")
                          .arg(order))
            .toDouble();
    }
    std::unique_ptr<TOrderForm> Open(qint64 order)
    {
        // The caller owns the form. As a local of the test body it is destroyed before TearDown
        // resets the search form that made it.
        std::unique_ptr<TOrderForm> form(form_->OrderForm(order));
        form->Show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form->Widget()));
        return form;
    }
};

TEST_P(OrderFormTest, ShowsTheOrderItsCustomerAndItsLinesWithTheirTotal)
{
    const qint64 id = OrderWithLines();
    const std::unique_ptr<TOrderForm> form = Open(id);
    EXPECT_EQ(form->OrderID->AsLargeInt(), id);
    EXPECT_EQ(
        form->Lines->RecordCount(),
        Scalar(
            QStringLiteral("SELECT COUNT(*) FROM LIGNES_COMMANDE WHERE COMMANDE_ID = %1").arg(id))
            .toInt());
    EXPECT_NEAR(form->Total(), LinesTotal(id), 0.001);
    // The same total is held against the amount stored in the order, so the sample, the form and
    // the lines must all agree to within 0.001.
    EXPECT_NEAR(
        form->Total(),
        Scalar(QStringLiteral("SELECT MONTANT FROM COMMANDES WHERE ID = %1").arg(id)).toDouble(),
        0.001);
    EXPECT_EQ(form->CustomerLookup->Text(),
              Scalar(QStringLiteral("SELECT C.NOM || ' ' || C.PRENOM FROM COMMANDES O JOIN "
                                    "CLIENTS C ON C.ID = O.CLIENT_ID WHERE O.ID = %1")
                         .arg(id))
                  .toString());
    // Takes the line with the lowest ID, which means the form must list its lines in key order for
    // record 0 to match.
    const QString firstProduct =
        Scalar(QStringLiteral("SELECT P.LIBELLE FROM LIGNES_COMMANDE L JOIN PRODUITS P ON P.ID = "
                              "L.PRODUIT_ID WHERE L.COMMANDE_ID = %1 ORDER BY L.ID")
                   .arg(id))
            .toString();
    EXPECT_EQ(form->Lines->RecordValue(0, form->LinesPRODUIT->Index()).toString(), firstProduct);
    EXPECT_TRUE(form->TotalLabel->Caption().startsWith("Total : "));
}

TEST_P(OrderFormTest, EnregistrerWritesTheOrderAndItsLinesTogether)
{
    const qint64 id = OrderWithLines();
    const std::unique_ptr<TOrderForm> form = Open(id);
    form->Lines->First();
    const qint64 line = form->LinesID->AsLargeInt();
    const int quantity = form->LinesQUANTITE->AsInteger();
    form->Lines->Edit();
    form->LinesQUANTITE->SetAsInteger(quantity + 1);
    // The line is still in edit here, yet Total must already count the new quantity: it is
    // compared with the stored sum after Save. Nothing posts the line explicitly, so Save has to.
    const double total = form->Total();
    // Zero means that nothing was refused; the test with a second user expects a positive result
    // instead.
    EXPECT_EQ(form->Save(), 0);
    EXPECT_EQ(form->ModalResult(), mrOk);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT QUANTITE FROM LIGNES_COMMANDE WHERE ID = %1").arg(line))
                  .toInt(),
              quantity + 1);
    EXPECT_NEAR(LinesTotal(id), total, 0.001);
    EXPECT_NEAR(
        Scalar(QStringLiteral("SELECT MONTANT FROM COMMANDES WHERE ID = %1").arg(id)).toDouble(),
        total, 0.001)
        << "the order's amount is what its lines come to";
}

TEST_P(OrderFormTest, ANewOrderTakesItsKeysFromTheGeneratorsAndIsWrittenWithItsLines)
{
    const std::unique_ptr<TOrderForm> form = Open(0);
    EXPECT_EQ(form->Order->State(), dsInsert);
    const qint64 id = form->OrderID->AsLargeInt();
    // The sample is filled with 3000 orders, so a generated key has to be at least 3001. It is
    // known before the save, which lets the lines refer to it.
    EXPECT_GT(id, Orders) << "above the keys the table holds";
    form->OrderCLIENT_ID->SetAsInteger(1);
    for (int product : {2, 5}) {
        form->Lines->Append();
        form->LinesPRODUIT_ID->SetAsInteger(product);
        // Calls the lookup's handler directly in place of a user's pick. The test sets no price,
        // so the positive total and the catalogue price checked below must come from the form.
        form->ProductLookupClick(form->ProductLookup);
        form->LinesQUANTITE->SetAsInteger(3);
        form->Lines->Post();
        EXPECT_EQ(form->LinesCOMMANDE_ID->AsLargeInt(), id) << "a new line has its order's key";
    }
    const double total = form->Total();
    EXPECT_GT(total, 0);
    EXPECT_EQ(form->Save(), 0);
    // The order number is derived from the key: order 3001 gets the number 103001.
    EXPECT_EQ(
        Scalar(QStringLiteral("SELECT NUMERO FROM COMMANDES WHERE ID = %1").arg(id)).toLongLong(),
        100000 + id);
    EXPECT_EQ(
        Scalar(
            QStringLiteral("SELECT COUNT(*) FROM LIGNES_COMMANDE WHERE COMMANDE_ID = %1").arg(id))
            .toInt(),
        2);
    EXPECT_NEAR(LinesTotal(id), total, 0.001);
    EXPECT_NEAR(Scalar(QStringLiteral("SELECT PRIX_UNITAIRE FROM LIGNES_COMMANDE WHERE COMMANDE_ID "
                                      "= %1 AND PRODUIT_ID = 2")
                           .arg(id))
                    .toDouble(),
                Scalar("SELECT PRIX_UNITAIRE FROM PRODUITS WHERE ID = 2").toDouble(), 0.001)
        << "a product comes at its catalogue price";
}

TEST_P(OrderFormTest, ALineWithoutProductIsRefusedInFrenchAndNothingIsWritten)
{
    const qint64 id = OrderWithLines();
    const double before = LinesTotal(id);
    const std::unique_ptr<TOrderForm> form = Open(id);
    // Only the quantity is filled in, so the missing product is what the save must stumble on.
    form->Lines->Append();
    form->LinesQUANTITE->SetAsInteger(2);
    try {
        form->Save();
        ADD_FAILURE() << "a line without product was saved";
    } catch (const Exception &error) {
        EXPECT_EQ(error.Message().toStdString(), "Le champ « Produit » doit être renseigné.");
    }
    EXPECT_EQ(form->Lines->State(), dsInsert) << "the line stays to be completed";
    EXPECT_NEAR(LinesTotal(id), before, 0.001);
}

TEST_P(OrderFormTest, AnOrderChangedMeanwhileBringsTheReconcileDialogAndKeepsTheInput)
{
    const qint64 id = OrderWithLines();
    const double before = LinesTotal(id);
    const std::unique_ptr<TOrderForm> form = Open(id);
    form->Lines->First();
    form->Lines->Edit();
    form->LinesQUANTITE->SetAsInteger(form->LinesQUANTITE->AsInteger() + 5);
    // A second user changes the same order before this one saves it.
    QSqlQuery other(other_);
    // Flips the delivered flag, 0 to 1 or 1 to 0, so the row differs from what the form read
    // whatever its value was. It touches the order and not its lines, while the user's edit is on
    // a line: the save must still fail as a whole.
    ASSERT_TRUE(other.exec(
        QStringLiteral("UPDATE COMMANDES SET LIVREE = 1 - LIVREE WHERE ID = %1").arg(id)));

    // Must exist before Save, because a modal dialog holds Save until something closes it.
    const ModalCloser closer(Qt::Key_Escape);
    EXPECT_GT(form->Save(), 0);
    EXPECT_GE(closer.Count(), 1) << "the reconcile dialog showed";
    EXPECT_NE(form->ModalResult(), mrOk) << "the form stays open";
    // Pending changes may sit in either dataset, so the two counts are added; a sum of zero would
    // mean that the user's input was lost.
    EXPECT_GT(form->Order->ChangeCount() + form->Lines->ChangeCount(), 0) << "the input is kept";
    EXPECT_NEAR(LinesTotal(id), before, 0.001) << "no line was written";
}

TEST_P(OrderFormTest, ADoubleClickOrEnterOnAnOrderOrNouvelleCommandeOpensTheForm)
{
    SetDates({2024, 3, 1}, {2024, 3, 31});
    Search();
    ASSERT_GT(form_->Orders->RecordCount(), 0);
    auto *view = qobject_cast<QTableView *>(form_->Grid->Widget());
    ASSERT_NE(view, nullptr);
    const QRect cell = view->visualRect(view->model()->index(0, 0));
    {
        // Each way of opening the form has a closer in its own block, so each count starts from
        // zero.
        const ModalCloser closer(Qt::Key_Escape);
        // Through the window, as the window system delivers a double click: press, release, press
        // and double click.
        QWidget *window = view->window();
        // The cell's rectangle is in viewport coordinates while the event goes to the native
        // window, hence the mapping.
        QTest::mouseDClick(window->windowHandle(), Qt::LeftButton, {},
                           view->viewport()->mapTo(window, cell.center()));
        EXPECT_EQ(closer.Count(), 1);
        EXPECT_EQ(closer.Title(), "Commande");
    }
    {
        const ModalCloser closer(Qt::Key_Escape);
        form_->Widget()->activateWindow();
        // A widget has the keyboard focus only while its window is active, so the window is
        // activated before the focus is set.
        ASSERT_TRUE(QTest::qWaitForWindowActive(form_->Widget()));
        view->setFocus();
        ASSERT_TRUE(view->hasFocus());
        QTest::keyClick(view, Qt::Key_Return);
        EXPECT_EQ(closer.Count(), 1) << "Enter on an order opens it";
        EXPECT_EQ(closer.Title(), "Commande");
    }
    // The one entry comes from the Search call above; a second would mean that Enter had also set
    // off a search.
    EXPECT_EQ(LogLines().filter("\tRecherche\t").size(), 1) << "Enter did not search again";
    {
        const ModalCloser closer(Qt::Key_Escape);
        Click(form_->NewOrderButton);
        EXPECT_EQ(closer.Count(), 1);
        EXPECT_EQ(closer.Title(), "Commande");
    }
}

INSTANTIATE_TEST_SUITE_P(Databases, OrderFormTest, testing::ValuesIn(TestDatabaseKinds()),
                         TestDatabaseKindName);

} // namespace
} // namespace zel::test
