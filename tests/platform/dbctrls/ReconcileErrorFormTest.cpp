/*
 * Drives the dialog that appears when an update cannot be applied, and checks what the client data
 * set does with the answer. A test prepares a failing change, arranges for the dialog to be
 * answered and calls ApplyUpdates, which runs the OnReconcileError handler. The handler opens the
 * dialog through HandleReconcileError and passes the chosen action back. The answer has to be
 * arranged before the dialog opens, because the call that shows it returns only after it closes.
 */
#include "support/DataSetFixture.h"

#include <zel/platform/db/ReconcileErrorDialog.h>
#include <zel/platform/dbctrls/TReconcileErrorForm.h>

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTimer>
#include <functional>

namespace zel::test {
namespace {

// Answers the next modal dialog once it is shown, as a user would.
void AnswerNextDialog(std::function<void(QDialog *)> answer)
{
    // The modal dialog runs its own event loop, in which this timer keeps firing. It looks every
    // 10 ms and does nothing until a visible modal dialog is found.
    auto *timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, answer] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (dialog == nullptr || !dialog->isVisible())
            return;
        // Stopped before the answer runs, so that the answer is given once even if it lets events
        // through. The timer is emitting the signal and holds the running lambda, hence
        // deleteLater instead of an immediate delete.
        timer->stop();
        timer->deleteLater();
        answer(dialog);
    });
    timer->start();
}

template <class T> T *Child(QDialog *dialog, const char *name)
{
    T *child = dialog->findChild<T *>(QLatin1String(name));
    // ASSERT_NE needs a function returning void, so a missing child is reported here as a
    // non-fatal failure and null is still returned.
    EXPECT_NE(child, nullptr) << name;
    return child;
}

// Hidden rows are how the dialog's filters show up in the grid. Names are put in upper case so
// that the result can be compared with upper-case literals whatever case the grid uses.
QStringList VisibleFields(QTableWidget *grid)
{
    QStringList names;
    for (int row = 0; row < grid->rowCount(); ++row)
        if (!grid->isRowHidden(row))
            names << grid->item(row, 0)->text().toUpper();
    return names;
}

// Returns -1 when no row has the field; the comparison ignores case.
int RowOf(QTableWidget *grid, const QString &field)
{
    for (int row = 0; row < grid->rowCount(); ++row)
        if (grid->item(row, 0)->text().compare(field, Qt::CaseInsensitive) == 0)
            return row;
    return -1;
}

class ReconcileErrorFormTest : public DataSetFixture
{
protected:
    // Row 1 edited here (NAME) after another user changed its AMOUNT; the dialog decides.
    void MakeConflict()
    {
        OpenClient();
        // Must come after OpenClient: the client already holds AMOUNT 10.5 while the database now
        // has 99, and that difference is the conflict.
        Exec("UPDATE ITEMS SET AMOUNT = 99 WHERE ID = 1");
        client_->Edit();
        client_->FieldByName("NAME")->SetAsString("Mine");
        // Post only records the change in the client data set. The conflict comes to light later,
        // in ApplyUpdates.
        client_->Post();
        client_->OnReconcileError = [this](TCustomClientDataSet *dataSet, EReconcileError &e,
                                           TUpdateKind kind, TReconcileAction &action) {
            action = HandleReconcileError(dataSet, kind, e);
            chosen_ = action;
        };
    }

    // Starts at a value that no test using MakeConflict expects, so a handler that never ran would
    // be noticed.
    TReconcileAction chosen_ = raSkip;
};

TEST_P(ReconcileErrorFormTest, ShowsTheFailedRecordInFrench)
{
    MakeConflict();
    // The checks inside the lambda would pass unnoticed if no dialog came up, so the test confirms
    // afterwards that it ran.
    bool answered = false;
    AnswerNextDialog([&](QDialog *dialog) {
        answered = true;
        EXPECT_EQ(dialog->windowTitle(), "Erreur de mise à jour");
        QStringList labels;
        for (QLabel *label : dialog->findChildren<QLabel *>())
            labels << label->text();
        EXPECT_TRUE(labels.contains("Type de mise à jour :"));
        EXPECT_TRUE(labels.contains("Message d'erreur :"));
        EXPECT_EQ(Child<QLabel>(dialog, "UpdateType")->text(), "Modification");
        EXPECT_EQ(Child<QPlainTextEdit>(dialog, "ErrorMessage")->toPlainText(),
                  "Record not found or changed by another user");
        EXPECT_EQ(Child<QGroupBox>(dialog, "ActionGroup")->title(), " Action de conciliation ");
        EXPECT_EQ(Child<QCheckBox>(dialog, "ConflictsOnly")->text(),
                  "Champs en conflit uniquement");
        EXPECT_EQ(Child<QCheckBox>(dialog, "ChangedOnly")->text(), "Champs modifiés uniquement");
        EXPECT_EQ(Child<QPushButton>(dialog, "OKButton")->text(), "OK");
        EXPECT_EQ(Child<QPushButton>(dialog, "CancelButton")->text(), "Annuler");
        EXPECT_TRUE(Child<QRadioButton>(dialog, "raSkip")->isChecked());

        auto *grid = Child<QTableWidget>(dialog, "FieldGrid");
        const int name = RowOf(grid, "NAME");
        const int amount = RowOf(grid, "AMOUNT");
        ASSERT_GE(name, 0);
        ASSERT_GE(amount, 0);
        // Column 1 holds the value set here, column 2 the one now in the database and column 3 the
        // one first read. NAME gives Mine, Alpha, Alpha; AMOUNT was not edited here, so its first
        // value is a marker, followed by 99 and 10.5.
        EXPECT_EQ(grid->item(name, 1)->text(), "Mine");
        EXPECT_EQ(grid->item(name, 2)->text(), "Alpha");
        EXPECT_EQ(grid->item(name, 3)->text(), "Alpha");
        EXPECT_EQ(grid->item(amount, 1)->text(), "<Inchangée>");
        EXPECT_EQ(grid->item(amount, 2)->text(), "99");
        EXPECT_EQ(grid->item(amount, 3)->text(), "10.5");

        EXPECT_EQ(VisibleFields(grid), (QStringList{"ID", "NAME", "AMOUNT", "CREATED"}));
        // This filter keeps the fields edited here, so only NAME stays.
        Child<QCheckBox>(dialog, "ChangedOnly")->setChecked(true);
        EXPECT_EQ(VisibleFields(grid), QStringList{"NAME"});
        Child<QCheckBox>(dialog, "ChangedOnly")->setChecked(false);
        // This filter keeps the fields whose database value differs from the one first read.
        // AMOUNT qualifies with 99 against 10.5 although it was not edited here. The other filter
        // is cleared first so that each is seen alone.
        Child<QCheckBox>(dialog, "ConflictsOnly")->setChecked(true);
        EXPECT_EQ(VisibleFields(grid), QStringList{"AMOUNT"});

        Child<QRadioButton>(dialog, "raRefresh")->click();
        Child<QPushButton>(dialog, "OKButton")->click();
    });
    // With -1 the number of errors is not limited. The result counts the records that failed, so
    // it is 1 even though the handler settled the conflict.
    EXPECT_EQ(client_->ApplyUpdates(-1), 1);
    EXPECT_TRUE(answered);
    EXPECT_EQ(chosen_, raRefresh);
    // Refreshing drops the pending edit and takes over the database's values, hence no change left
    // and an AMOUNT of 99.
    EXPECT_EQ(client_->ChangeCount(), 0);
    EXPECT_DOUBLE_EQ(client_->FieldByName("AMOUNT")->AsFloat(), 99);
}

TEST_P(ReconcileErrorFormTest, CancelIsAbort)
{
    MakeConflict();
    AnswerNextDialog([](QDialog *dialog) {
        // A radio button is picked first to show that the Cancel button overrides it: the action
        // is raAbort, and the edit stays pending.
        Child<QRadioButton>(dialog, "raCancel")->click();
        Child<QPushButton>(dialog, "CancelButton")->click();
    });
    EXPECT_EQ(client_->ApplyUpdates(-1), 1);
    EXPECT_EQ(chosen_, raAbort);
    EXPECT_EQ(client_->ChangeCount(), 1);
    EXPECT_EQ(client_->FieldByName("NAME")->AsString(), "Mine");
}

TEST_P(ReconcileErrorFormTest, CorrectWritesTheValuesTypedInTheGrid)
{
    MakeConflict();
    AnswerNextDialog([](QDialog *dialog) {
        auto *grid = Child<QTableWidget>(dialog, "FieldGrid");
        Child<QRadioButton>(dialog, "raCorrect")->click();
        // Text that is no number must not close the dialog on OK; the error label appears instead,
        // and the same dialog is then corrected and accepted.
        grid->item(RowOf(grid, "AMOUNT"), 1)->setText("not a number");
        Child<QPushButton>(dialog, "OKButton")->click();
        EXPECT_TRUE(dialog->isVisible()) << "a value that does not fit keeps the dialog open";
        EXPECT_TRUE(Child<QLabel>(dialog, "CorrectionError")->isVisibleTo(dialog));
        // A comma is the decimal separator here, so this becomes 12.5 in the field.
        grid->item(RowOf(grid, "AMOUNT"), 1)->setText("12,5");
        grid->item(RowOf(grid, "NAME"), 1)->setText("Fixed");
        Child<QPushButton>(dialog, "OKButton")->click();
    });
    EXPECT_EQ(client_->ApplyUpdates(-1), 1);
    EXPECT_EQ(chosen_, raCorrect);
    // Correcting changes the pending record only. The database still has Alpha, and another
    // ApplyUpdates would be needed to send the new values.
    EXPECT_EQ(client_->ChangeCount(), 1);
    EXPECT_EQ(client_->FieldByName("NAME")->AsString(), "Fixed");
    EXPECT_DOUBLE_EQ(client_->FieldByName("AMOUNT")->AsFloat(), 12.5);
    EXPECT_EQ(Scalar("SELECT NAME FROM ITEMS WHERE ID = 1").toString(), "Alpha");
}

TEST_P(ReconcileErrorFormTest, OffersOnlyTheActionsThatFitTheUpdateKind)
{
    OpenClient();
    client_->Append();
    client_->FieldByName("ID")->SetAsInteger(2);
    client_->Post();
    QStringList offered;
    client_->OnReconcileError = [&](TCustomClientDataSet *dataSet, EReconcileError &e,
                                    TUpdateKind kind, TReconcileAction &action) {
        // Arranged inside the handler, just before the call that opens the dialog. Capturing by
        // reference works because the answer runs before HandleReconcileError returns.
        AnswerNextDialog([&](QDialog *dialog) {
            EXPECT_EQ(Child<QLabel>(dialog, "UpdateType")->text(), "Insertion");
            for (QRadioButton *button : dialog->findChildren<QRadioButton *>())
                offered << button->objectName();
            Child<QPushButton>(dialog, "OKButton")->click();
        });
        action = HandleReconcileError(dataSet, kind, e);
    };
    EXPECT_EQ(client_->ApplyUpdates(-1), 1);
    // Sorted so that the comparison does not depend on the order of the buttons. raRefresh, which
    // the modification above could choose, is absent for an insertion.
    offered.sort();
    EXPECT_EQ(offered, (QStringList{"raCancel", "raCorrect", "raSkip"}));
}

INSTANTIATE_TEST_SUITE_P(AllDatabases, ReconcileErrorFormTest,
                         testing::ValuesIn(TestDatabaseKinds()), TestDatabaseKindName);

} // namespace
} // namespace zel::test
