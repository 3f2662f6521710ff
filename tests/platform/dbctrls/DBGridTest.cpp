/*
 * Drives the grid with the mouse, the keyboard and calls on its dataset, then checks what the
 * view's model answers next to the dataset's own state. The grid, edit_ and text_ share one client
 * dataset, so a change made through one has to show in the others. Model rows count from 0 and
 * record numbers from 1, which is why row 2 and RecNo 3 name the same record. The suite runs on
 * every kind of database that TestDatabaseKinds gives.
 */
#include "DataControlsFixture.h"
#include "support/WaitUntil.h"

#include <zel/platform/dbctrls/private/TDBGridModel.h>

#include <zel/platform/db/TFloatField.h>
#include <zel/platform/db/TIntegerField.h>
#include <zel/platform/db/TStringField.h>

#include <QDate>
#include <QLineEdit>
#include <QLocale>
#include <QTableView>
#include <QTest>

namespace zel::test {
namespace {

using DBGridTest = DataControlsFixture;

// The title of a column of NAME: the field's name as the engine reports it, which PostgreSQL
// folds to lower case.
QString NameTitle(const TestDatabaseKind &kind)
{
    return kind.driver == "QPSQL" ? "name" : "NAME";
}

TEST_P(DBGridTest, ShowsEveryRecordInFrenchWithNullEmptyAndNumbersRight)
{
    // These counts are asserted because the checks below reach row 4 and column 3, which must
    // exist.
    QAbstractItemModel *model = grid_->View()->model();
    ASSERT_EQ(model->rowCount(), 5);
    ASSERT_EQ(model->columnCount(), 4);
    EXPECT_EQ(model->headerData(1, Qt::Horizontal).toString(), NameTitle(GetParam()));

    EXPECT_EQ(CellText(0, 1), "Alpha");
    EXPECT_EQ(CellText(4, 1), "") << "NULL shows empty";
    EXPECT_EQ(CellText(1, 2), "");
    EXPECT_EQ(CellText(1, 3), "");
    // In French: the program's locale under the tests' C locale.
    EXPECT_EQ(CellText(0, 3), "15/01/2024");
    EXPECT_EQ(CellText(3, 2), "40,25");

    const auto alignment = [&](int column) {
        // The role's number can hold a vertical flag too; the mask keeps the horizontal part, so
        // the comparisons hold whatever the vertical alignment is.
        return Qt::Alignment(Cell(0, column).data(Qt::TextAlignmentRole).toInt()) &
               Qt::AlignHorizontal_Mask;
    };
    EXPECT_EQ(alignment(0), Qt::AlignRight);
    EXPECT_EQ(alignment(2), Qt::AlignRight);
    EXPECT_EQ(alignment(1), Qt::AlignLeft);
}

TEST_P(DBGridTest, ColumnsChooseFieldsTitlesAndWidths)
{
    // The first column added ends the default display of all four fields: the count asserted below
    // is 2, in the order of adding, so AMOUNT comes before NAME.
    TDBGridColumn *amount = grid_->Columns()->Add();
    amount->SetFieldName("AMOUNT");
    amount->Title()->SetCaption("Montant");
    amount->SetWidth(90);
    TDBGridColumn *name = grid_->Columns()->Add();
    // No caption is set here, so the title falls back to the field's name.
    name->SetFieldName("NAME");
    QAbstractItemModel *model = grid_->View()->model();
    ASSERT_EQ(model->columnCount(), 2);
    EXPECT_EQ(model->headerData(0, Qt::Horizontal).toString(), "Montant");
    EXPECT_EQ(model->headerData(1, Qt::Horizontal).toString(), NameTitle(GetParam()));
    EXPECT_EQ(grid_->View()->columnWidth(0), 90);
    EXPECT_EQ(CellText(2, 1), "Gamma");
}

TEST_P(DBGridTest, PersistentFieldsGiveTheTitlesHideTheInvisibleAndKeepTheReadOnly)
{
    // The fields are attached while the dataset is closed, so that Open works with them.
    items_->Close();
    // Returns the field it was given, so that a setting can be chained to the call.
    auto declare = [&](TField *field, const QString &fieldName, const QString &label) {
        field->SetName("Items1" + fieldName);
        field->SetFieldName(fieldName);
        field->SetDisplayLabel(label);
        field->SetDataSet(items_);
        return field;
    };
    declare(new TIntegerField(owner_.get()), "ID", "Numéro")->SetVisible(false);
    declare(new TStringField(owner_.get()), "NAME", "Nom")->SetReadOnly(true);
    declare(new TFloatField(owner_.get()), "AMOUNT", "Montant");
    items_->Open();

    QAbstractItemModel *model = grid_->View()->model();
    // Three of the four fields are declared, so DUE is absent, and ID is invisible: NAME and
    // AMOUNT remain as columns 0 and 1.
    ASSERT_EQ(model->columnCount(), 2);
    EXPECT_EQ(model->headerData(0, Qt::Horizontal).toString(), "Nom");
    EXPECT_EQ(model->headerData(1, Qt::Horizontal).toString(), "Montant");
    EXPECT_EQ(CellText(2, 0), "Gamma");
    EXPECT_FALSE(model->flags(Cell(0, 0)) & Qt::ItemIsEditable);
    EXPECT_TRUE(model->flags(Cell(0, 1)) & Qt::ItemIsEditable);

    // The edit shows the same NAME field: it takes over the field's read-only state, and its label
    // as the name for accessibility.
    auto *line = qobject_cast<QLineEdit *>(edit_->Widget());
    ASSERT_NE(line, nullptr);
    EXPECT_TRUE(line->isReadOnly());
    EXPECT_EQ(line->accessibleName(), "Nom");
}

TEST_P(DBGridTest, CurrentRecordFollowsTheGridAndTheOtherWayRound)
{
    // Row 2 is record 3, so the edit shows its NAME and the text its AMOUNT.
    ClickCell(2, 1);
    EXPECT_EQ(items_->RecNo(), 3);
    EXPECT_EQ(edit_->Text(), "Gamma");
    EXPECT_EQ(text_->Text(), "30");

    QTest::keyClick(grid_->View(), Qt::Key_Down);
    EXPECT_EQ(items_->RecNo(), 4);
    EXPECT_EQ(edit_->Text(), "delta");

    items_->First();
    EXPECT_EQ(grid_->View()->currentIndex().row(), 0);
    items_->Last();
    EXPECT_EQ(grid_->View()->currentIndex().row(), 4);
    EXPECT_EQ(edit_->Text(), "");
}

TEST_P(DBGridTest, TypingEditsAndLeavingTheRowPosts)
{
    ClickCell(1, 1);
    TypeInGrid("Bravo");
    // The Enter of TypeInGrid stores the value in the record without posting it, so the dataset is
    // still in edit state and both controls already show the new text.
    EXPECT_EQ(items_->State(), dsEdit);
    EXPECT_EQ(CellText(1, 1), "Bravo");
    EXPECT_EQ(edit_->Text(), "Bravo");

    // Moving to another row is what posts. The change then counts as one pending change of the
    // client dataset, and ApplyUpdates carries it to the database.
    QTest::keyClick(grid_->View(), Qt::Key_Down);
    EXPECT_EQ(items_->State(), dsBrowse);
    EXPECT_EQ(items_->RecNo(), 3);
    EXPECT_EQ(items_->ChangeCount(), 1);
    EXPECT_EQ(CellText(1, 1), "Bravo");

    EXPECT_EQ(items_->ApplyUpdates(0), 0);
    EXPECT_EQ(Scalar("SELECT NAME FROM ITEMS WHERE ID = 2").toString(), "Bravo");
}

TEST_P(DBGridTest, EscapeCancelsTheEdit)
{
    ClickCell(0, 1);
    TypeInGrid("Zulu");
    ASSERT_EQ(items_->State(), dsEdit);
    // Enter has closed the cell's editor, so this Escape reaches the view itself and cancels the
    // record's edit.
    QTest::keyClick(grid_->View(), Qt::Key_Escape);
    EXPECT_EQ(items_->State(), dsBrowse);
    EXPECT_EQ(CellText(0, 1), "Alpha");
    EXPECT_EQ(items_->ChangeCount(), 0);

    // Escape in the editor itself drops the typing and the edit together.
    QTest::keyClick(grid_->View(), 'Y');
    // The first key opened an editor over the cell and gave it the focus, so the remaining keys go
    // to that widget and not to the view.
    QWidget *editor = QApplication::focusWidget();
    ASSERT_NE(editor, grid_->View());
    QTest::keyClicks(editor, "ankee");
    QTest::keyClick(editor, Qt::Key_Escape);
    EXPECT_EQ(items_->State(), dsBrowse);
    EXPECT_EQ(CellText(0, 1), "Alpha");
}

TEST_P(DBGridTest, InsertedRecordShowsAtItsPlaceUntilPostedOrCancelled)
{
    // Inserting at record 2 puts the new row at index 1 and moves Beta to index 2; the row counts
    // in the model before it is posted, and Cancel takes it away.
    items_->SetRecNo(2);
    items_->Insert();
    QAbstractItemModel *model = grid_->View()->model();
    ASSERT_EQ(model->rowCount(), 6);
    EXPECT_EQ(grid_->View()->currentIndex().row(), 1);
    EXPECT_EQ(CellText(1, 1), "");
    EXPECT_EQ(CellText(2, 1), "Beta");
    items_->FieldByName("ID")->SetValue(6);
    items_->FieldByName("NAME")->SetValue("Foxtrot");
    EXPECT_EQ(CellText(1, 1), "Foxtrot");
    items_->Cancel();
    EXPECT_EQ(model->rowCount(), 5);
    EXPECT_EQ(CellText(1, 1), "Beta");
}

TEST_P(DBGridTest, ClosingTheDatasetEmptiesTheGridAndOpeningFillsIt)
{
    items_->Close();
    EXPECT_EQ(grid_->View()->model()->rowCount(), 0);
    EXPECT_EQ(edit_->Text(), "");
    items_->Open();
    EXPECT_EQ(grid_->View()->model()->rowCount(), 5);
    EXPECT_EQ(edit_->Text(), "Alpha");
    // The dataset stays open here: disabling the data source alone is enough to empty the grid.
    source_->SetEnabled(false);
    EXPECT_EQ(grid_->View()->model()->rowCount(), 0);
}

// A dataset read a packet at a time shows its first records; the grid reads the others as it needs
// them to fill its view, adding rows to the view rather than resetting it.
TEST_P(DBGridTest, ReadsTheRecordsItShowsAPacketAtATime)
{
    items_->Close();
    items_->SetPacketRecords(2);
    items_->Open();
    QAbstractItemModel *model = grid_->View()->model();
    ASSERT_EQ(model->rowCount(), 2);
    // Makes record 2 current, to check at the end that reading the other packets moves neither the
    // record nor the view's current row.
    ClickCell(1, 1);
    int inserted = 0;
    int resets = 0;
    // Connected after Open, so that the counters see only what the later packets do.
    QObject::connect(model, &QAbstractItemModel::rowsInserted, [&] { ++inserted; });
    QObject::connect(model, &QAbstractItemModel::modelReset, [&] { ++resets; });

    ASSERT_TRUE(WaitUntil([&] { return items_->AllRowsRead(); }));
    EXPECT_EQ(model->rowCount(), 5);
    // The number of insertions depends on how the packets arrive, so only their presence is
    // checked.
    EXPECT_GT(inserted, 0);
    EXPECT_EQ(resets, 0);
    EXPECT_EQ(CellText(2, 1), "Gamma");
    EXPECT_EQ(CellText(4, 1), "");
    EXPECT_EQ(CellText(4, 2), "50");
    EXPECT_EQ(items_->RecNo(), 2);
    EXPECT_EQ(grid_->View()->currentIndex().row(), 1);
}

INSTANTIATE_TEST_SUITE_P(Databases, DBGridTest, testing::ValuesIn(TestDatabaseKinds()),
                         TestDatabaseKindName);

} // namespace
} // namespace zel::test
