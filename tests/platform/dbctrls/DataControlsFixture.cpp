/*
 * Builds the table, data components and form that the data control tests share, and gives them
 * helpers that read, click and type in the grid as a user would. Records go from ITEMS through
 * provider_ to items_, and source_ hands them to the four controls. SetUp links the whole chain
 * before it opens the dataset and shows the form.
 */
#include "DataControlsFixture.h"

#include "support/WaitUntil.h"

#include <QApplication>
#include <QTableView>
#include <QTest>

namespace zel::test {

void DataControlsFixture::CreateTables()
{
    Exec("CREATE TABLE ITEMS (ID INTEGER NOT NULL PRIMARY KEY, NAME VARCHAR(40), "
         "AMOUNT DOUBLE PRECISION, DUE DATE)");
    Exec("INSERT INTO ITEMS VALUES (1, 'Alpha', 10.5, '2024-01-15')");
    // Beta has neither amount nor date and record 5 has no name, which gives the tests their NULL
    // cells.
    Exec("INSERT INTO ITEMS VALUES (2, 'Beta', NULL, NULL)");
    Exec("INSERT INTO ITEMS VALUES (3, 'Gamma', 30, '2024-03-01')");
    Exec("INSERT INTO ITEMS VALUES (4, 'delta', 40.25, '2024-04-30')");
    Exec("INSERT INTO ITEMS VALUES (5, NULL, 50, '2024-05-31')");
}

void DataControlsFixture::SetUp()
{
    ItemsDatabaseTest::SetUp();
    if (IsSkipped() || HasFatalFailure())
        return;
    // The data components belong to owner_ and the controls to form_, so each group can be freed
    // by itself.
    items_ = new TClientDataSet(owner_.get());
    items_->SetName("Items1");
    items_->SetProvider(provider_);
    items_->SetCommandText("SELECT ID, NAME, AMOUNT, DUE FROM ITEMS ORDER BY ID");
    source_ = new TDataSource(owner_.get());
    source_->SetName("Source1");
    source_->SetDataSet(items_);

    form_.reset(TComponent::Create<TForm>(nullptr));
    form_->SetBounds(100, 100, 640, 400);
    grid_ = new TDBGrid(form_.get());
    grid_->SetParent(form_.get());
    grid_->SetBounds(8, 8, 600, 240);
    grid_->SetDataSource(source_);
    navigator_ = new TDBNavigator(form_.get());
    navigator_->SetParent(form_.get());
    navigator_->SetBounds(8, 256, 300, 25);
    navigator_->SetDataSource(source_);
    // A confirmation dialog would wait for an answer that no test gives.
    navigator_->SetConfirmDelete(false);
    edit_ = new TDBEdit(form_.get());
    edit_->SetParent(form_.get());
    edit_->SetBounds(8, 290, 200, 21);
    edit_->SetDataSource(source_);
    edit_->SetDataField("NAME");
    text_ = new TDBText(form_.get());
    text_->SetParent(form_.get());
    text_->SetBounds(220, 290, 200, 21);
    text_->SetDataSource(source_);
    text_->SetDataField("AMOUNT");
    items_->Open();
    // Reading started a transaction; an application commits it before the user edits.
    if (transaction_->Active())
        transaction_->Commit();
    form_->Show();
    // Clicks and focus changes need a window that is really on screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form_->Widget()));
}

void DataControlsFixture::TearDown()
{
    // The form's controls go before the data components they show.
    form_.reset();
    ItemsDatabaseTest::TearDown();
}

QModelIndex DataControlsFixture::Cell(int row, int column) const
{
    // Asked for anew on each call, since a model index should not be kept once the model changes.
    return grid_->View()->model()->index(row, column);
}

QString DataControlsFixture::CellText(int row, int column) const
{
    return Cell(row, column).data(Qt::DisplayRole).toString();
}

// The text must not be empty, and its first character must be in Latin-1 to be sent as a key. A
// failed assertion here ends only this helper, not the test that called it.
void DataControlsFixture::TypeInGrid(const QString &text)
{
    // The first key opens the editor, which takes the focus and the keys after it.
    QTest::keyClick(grid_->View(), text[0].toLatin1());
    QWidget *editor = QApplication::focusWidget();
    ASSERT_NE(editor, grid_->View()) << "typing opened no editor";
    QTest::keyClicks(editor, text.mid(1));
    QTest::keyClick(editor, Qt::Key_Return);
    // The delegate commits from the event loop, then gives the focus back to the grid.
    ASSERT_TRUE(WaitUntil([&] { return QApplication::focusWidget() == grid_->View(); }));
}

void DataControlsFixture::ClickCell(int row, int column)
{
    QTableView *view = grid_->View();
    // A cell scrolled out of view has its rectangle outside the viewport, where the click would
    // miss it.
    view->scrollTo(Cell(row, column));
    const QRect rect = view->visualRect(Cell(row, column));
    // visualRect is in viewport coordinates, so the click has to go to the viewport and not to the
    // view.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
}

} // namespace zel::test
