/*
 * Checks how amounts, dates and flags look in French, and how French input is read back, in a
 * grid, an edit box and a text that share one data source. The fixture creates two orders, opens
 * them through a query and a provider into a client data set, then builds its own form around that
 * data. The tests act through simulated keys and clicks and look at the controls and the fields.
 * Where saving matters, the change goes from the control to the field, then through Post and
 * ApplyUpdates, and is read back from the database with SQL.
 */
#include "DataControlsFixture.h"
#include "support/ModalCloser.h"
#include "support/ProgramLocaleScope.h"
#include "support/WaitUntil.h"

#include <zel/platform/dbctrls/TDBGridColumn.h>

#include <QApplication>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTableView>
#include <QTest>

namespace zel::test {
namespace {

// Both system locales must give identical output, so the expected strings below are written once
// and compared under each.
const char *const frenchSystems[] = {"C", "fr_FR"};

// An underscore in the literal stands for a no-break space, which would look like a plain space in
// the source. "1_911,23" becomes 1, U+00A0, 911,23. An expected text holding a real underscore
// cannot go through here.
QString French(const char *text)
{
    return QString::fromUtf8(text).replace(u'_', QChar(0x00A0));
}

// An order screen: a grid of the orders (an amount, a date and time, a boolean flag, a flag
// kept as 'O' or 'N'), a box and a text on the amount, on the data controls' form.
class FrenchDisplayTest : public DataControlsFixture
{
protected:
    // These values are used as column indexes, so their order must match the order in which SetUp
    // adds the columns.
    enum Column { IdColumn, AmountColumn, OrderedColumn, DeliveredColumn, PaidColumn };

    void CreateTables() override
    {
        DataControlsFixture::CreateTables();
        Exec("CREATE TABLE ORDERS (ID INTEGER NOT NULL PRIMARY KEY, AMOUNT DOUBLE PRECISION, "
             "ORDERED TIMESTAMP, DELIVERED BOOLEAN, PAID CHAR(1))");
        Exec("INSERT INTO ORDERS VALUES (1, 1911.23, '2026-09-17 14:05:00', TRUE, 'O')");
        // This row covers the other cases: a negative amount, a time of exactly midnight and both
        // flags off.
        Exec("INSERT INTO ORDERS VALUES (2, -1160.6, '2026-09-18 00:00:00', FALSE, 'N')");
    }

    void SetUp() override
    {
        DataControlsFixture::SetUp();
        // A skip or a fatal failure in the base SetUp only returns from that function, so it has
        // to be tested here before the database is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        auto *query = new TIBQuery(owner_.get());
        query->SetDatabase(database_);
        auto *provider = new TDataSetProvider(owner_.get());
        provider->SetDataSet(query);
        orders_ = new TClientDataSet(owner_.get());
        orders_->SetProvider(provider);
        orders_->SetCommandText(
            "SELECT ID, AMOUNT, ORDERED, DELIVERED, PAID FROM ORDERS ORDER BY ID");
        ordersSource_ = new TDataSource(owner_.get());
        ordersSource_->SetDataSet(orders_);
        // The rows are fetched into the client data set here; a transaction still active after
        // that is committed, before any test starts.
        orders_->Open();
        if (transaction_->Active())
            transaction_->Commit();
        // The data controls' own form goes: this test's form shows the orders.
        form_.reset();
        // The form is emptied before this call so that the old one is destroyed before the new one
        // is created. The inherited control pointers are then set to controls owned by the new
        // form.
        form_.reset(TComponent::Create<TForm>(nullptr));
        form_->SetBounds(100, 100, 640, 400);
        grid_ = new TDBGrid(form_.get());
        grid_->SetParent(form_.get());
        grid_->SetBounds(8, 8, 600, 240);
        for (const char *name : {"ID", "AMOUNT", "ORDERED", "DELIVERED", "PAID"}) {
            TDBGridColumn *column = grid_->Columns()->Add();
            column->SetFieldName(name);
            column->SetWidth(110);
        }
        // PAID is a character column, so the grid needs to be told which text means checked and
        // which unchecked: 'O' and 'N' here.
        grid_->Columns()->Items(PaidColumn)->SetValueChecked("O");
        grid_->Columns()->Items(PaidColumn)->SetValueUnchecked("N");
        grid_->SetDataSource(ordersSource_);
        edit_ = new TDBEdit(form_.get());
        edit_->SetParent(form_.get());
        edit_->SetBounds(8, 290, 200, 21);
        edit_->SetDataSource(ordersSource_);
        edit_->SetDataField("AMOUNT");
        text_ = new TDBText(form_.get());
        text_->SetParent(form_.get());
        text_->SetBounds(220, 290, 200, 21);
        text_->SetDataSource(ordersSource_);
        text_->SetDataField("AMOUNT");
        form_->Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form_->Widget()));
    }

    // Shows the current record again, as after a change of locale the controls would only on
    // their next change.
    void Reshow()
    {
        // With two records both moves really change the current record, which makes the controls
        // read their text again. The data set ends on the first record, as the checks on the box
        // and the text expect.
        orders_->Last();
        orders_->First();
    }

    // Asks the style where it draws the indicator inside the cell, so the click lands on it
    // whatever style is in use. The rectangle comes from visualRect, so the point is in viewport
    // coordinates and the click must be sent to the viewport, not to the view.
    QPoint CheckBoxOf(int row, int column) const
    {
        QTableView *view = grid_->View();
        QStyleOptionViewItem option;
        option.initFrom(view->viewport());
        option.rect = view->visualRect(Cell(row, column));
        // Without this feature the style reserves no room for an indicator and the rectangle would
        // be empty.
        option.features = QStyleOptionViewItem::HasCheckIndicator;
        return view->style()
            ->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, view)
            .center();
    }

    // A cell that has no check state gives an invalid QVariant, which converts to 0, the value of
    // Qt::Unchecked. An unchecked result alone therefore does not prove that a check box is there.
    Qt::CheckState CheckState(int row, int column) const
    {
        return Qt::CheckState(Cell(row, column).data(Qt::CheckStateRole).toInt());
    }

    TClientDataSet *orders_ = nullptr;
    TDataSource *ordersSource_ = nullptr;
};

TEST_P(FrenchDisplayTest, GridBoxAndTextShowFrenchUnderCAsUnderFrFr)
{
    for (const char *system : frenchSystems) {
        // The scope object has to live through the whole pass, and Reshow must come after it, or
        // the controls would still hold text made under the previous locale.
        const ProgramLocaleScope scope{QLocale(QString::fromLatin1(system))};
        Reshow();
        EXPECT_EQ(CellText(0, IdColumn), "1") << system;
        EXPECT_EQ(CellText(0, AmountColumn), French("1_911,23")) << system;
        // The decimals are not padded: -1160.6 shows one digit after the comma, not two.
        EXPECT_EQ(CellText(1, AmountColumn), French("-1_160,6")) << system;
        EXPECT_EQ(CellText(0, OrderedColumn), "17/09/2026 14:05") << system;
        // A time of midnight is left out, so 2026-09-18 00:00:00 shows as a date alone, while the
        // first row keeps its 14:05.
        EXPECT_EQ(CellText(1, OrderedColumn), "18/09/2026") << system;
        EXPECT_EQ(text_->Text(), French("1_911,23")) << system;
        EXPECT_EQ(edit_->Text(), French("1_911,23")) << system << ": shown while not edited";
        // The role holds horizontal and vertical flags together; the mask drops the vertical ones
        // so that the comparison is on the side alone.
        const auto alignment = [&](int column) {
            return Qt::Alignment(Cell(0, column).data(Qt::TextAlignmentRole).toInt()) &
                   Qt::AlignHorizontal_Mask;
        };
        EXPECT_EQ(alignment(AmountColumn), Qt::AlignRight) << system;
        EXPECT_EQ(alignment(OrderedColumn), Qt::AlignLeft) << system;
        // The flags show as check boxes, without a text of their own.
        EXPECT_EQ(CellText(0, DeliveredColumn), "") << system;
        EXPECT_EQ(CheckState(0, DeliveredColumn), Qt::Checked) << system;
        EXPECT_EQ(CheckState(1, DeliveredColumn), Qt::Unchecked) << system;
        EXPECT_EQ(CellText(0, PaidColumn), "") << system;
        EXPECT_EQ(CheckState(0, PaidColumn), Qt::Checked) << system;
        EXPECT_EQ(CheckState(1, PaidColumn), Qt::Unchecked) << system;
    }
}

TEST_P(FrenchDisplayTest, TheBoxEditsTheAmountWithoutItsGroupsAndWritesWhatIsTypedInFrench)
{
    edit_->SetFocus();
    // Focus arrives through the event loop, and the text changes from the grouped to the plain
    // form with it, so the check must wait.
    ASSERT_TRUE(WaitUntil([&] { return edit_->Widget()->hasFocus(); }));
    EXPECT_EQ(edit_->Text(), "1911,23") << "edited without the groups";
    auto *line = static_cast<QLineEdit *>(edit_->Widget());
    line->selectAll();
    // The group is typed with an ordinary space and the decimals with a comma. The field must read
    // this as 1250.5, and the text control then shows it with a no-break space.
    QTest::keyClicks(line, "1 250,5");
    EXPECT_EQ(edit_->Text(), "1 250,5") << "what is typed stays as typed";
    QTest::keyClick(line, Qt::Key_Return);
    // Return moves the value into the field but leaves the record in edit. Post and ApplyUpdates
    // are both still needed before the database has it.
    EXPECT_EQ(orders_->State(), dsEdit);
    EXPECT_DOUBLE_EQ(orders_->FieldByName("AMOUNT")->AsFloat(), 1250.5);
    EXPECT_EQ(text_->Text(), French("1_250,5"));
    orders_->Post();
    EXPECT_EQ(orders_->ApplyUpdates(0), 0);
    EXPECT_DOUBLE_EQ(Scalar("SELECT AMOUNT FROM ORDERS WHERE ID = 1").toDouble(), 1250.5);
}

TEST_P(FrenchDisplayTest, TypingInTheGridFollowsWhatItShows)
{
    // Row indexes start at 0, so this makes the order with ID 2 current, and FieldByName below
    // reads that record.
    ClickCell(1, AmountColumn);
    TypeInGrid("1 250,5");
    EXPECT_DOUBLE_EQ(orders_->FieldByName("AMOUNT")->AsFloat(), 1250.5);
    EXPECT_EQ(CellText(1, AmountColumn), French("1_250,5"));
    ClickCell(1, OrderedColumn);
    TypeInGrid("19/09/2026 09:30");
    EXPECT_EQ(orders_->FieldByName("ORDERED")->Value(),
              QVariant(QDateTime(QDate(2026, 9, 19), QTime(9, 30))));
    EXPECT_EQ(CellText(1, OrderedColumn), "19/09/2026 09:30");

    // Moving to the row above posts the edited one, so ApplyUpdates follows without a call to
    // Post.
    QTest::keyClick(grid_->View(), Qt::Key_Up);
    EXPECT_EQ(orders_->State(), dsBrowse) << "leaving the row posted it";
    EXPECT_EQ(orders_->ApplyUpdates(0), 0);
    EXPECT_DOUBLE_EQ(Scalar("SELECT AMOUNT FROM ORDERS WHERE ID = 2").toDouble(), 1250.5);
}

TEST_P(FrenchDisplayTest, TextThatIsNoNumberIsRefusedWithItsMessageAndStaysToBeCorrected)
{
    ClickCell(0, AmountColumn);
    // Must exist before the key that brings up the message, since a modal dialog holds up the test
    // until something closes it.
    ModalCloser closer;
    // The first key goes to the view and opens the editor; the others go to the editor, which now
    // has the focus. Together they make "12,3a".
    QTest::keyClick(grid_->View(), '1');
    QWidget *editor = QApplication::focusWidget();
    ASSERT_NE(editor, grid_->View()) << "typing opened no editor";
    QTest::keyClicks(editor, "2,3a");
    QTest::keyClick(editor, Qt::Key_Return);
    ASSERT_TRUE(WaitUntil([&] { return closer.Count() > 0; }));
    EXPECT_EQ(closer.Text().toStdString(),
              QString::fromUtf8("« %1 » : « 12,3a » n'est pas un nombre valide.")
                  .arg(orders_->FieldByName("AMOUNT")->DisplayLabel())
                  .toStdString());
    EXPECT_DOUBLE_EQ(orders_->FieldByName("AMOUNT")->AsFloat(), 1911.23);
    EXPECT_EQ(CellText(0, AmountColumn), French("1_911,23"));

    // The cell's editor opens again with what was typed.
    QLineEdit *again = nullptr;
    ASSERT_TRUE(WaitUntil([&] {
        // Looked up afresh on each poll, because the editor that opens after the message need not
        // be the widget used before it. The cast gives null while something other than a line edit
        // has the focus.
        again = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        return again != nullptr && again->text() == "12,3a";
    }));
    again->selectAll();
    QTest::keyClicks(again, "12,35");
    QTest::keyClick(again, Qt::Key_Return);
    ASSERT_TRUE(WaitUntil([&] { return QApplication::focusWidget() == grid_->View(); }));
    EXPECT_DOUBLE_EQ(orders_->FieldByName("AMOUNT")->AsFloat(), 12.35);
    // Still one message, so the corrected value was accepted without another.
    EXPECT_EQ(closer.Count(), 1);
}

TEST_P(FrenchDisplayTest, ClickingTheCheckBoxesTogglesTheFlags)
{
    // Makes the second row current first, so the clicks that follow act on the flags without a
    // change of record.
    ClickCell(1, IdColumn);
    QTableView *view = grid_->View();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier,
                      CheckBoxOf(1, DeliveredColumn));
    // A single click both starts the edit and toggles the flag.
    EXPECT_EQ(orders_->State(), dsEdit);
    EXPECT_EQ(orders_->FieldByName("DELIVERED")->Value(), QVariant(true));
    EXPECT_EQ(CheckState(1, DeliveredColumn), Qt::Checked);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, CheckBoxOf(1, PaidColumn));
    EXPECT_EQ(orders_->FieldByName("PAID")->AsString(), "O");
    EXPECT_EQ(CheckState(1, PaidColumn), Qt::Checked);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, CheckBoxOf(1, PaidColumn));
    EXPECT_EQ(orders_->FieldByName("PAID")->AsString(), "N");
    // The third click on this box: the value goes from N to O, to N and back to O, which is what
    // gets saved.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, CheckBoxOf(1, PaidColumn));

    orders_->Post();
    EXPECT_EQ(orders_->ApplyUpdates(0), 0);
    // Qt's Firebird driver pads a CHAR of UTF8 to four bytes a character.
    EXPECT_EQ(Scalar("SELECT PAID FROM ORDERS WHERE ID = 2").toString().trimmed(), "O");
    // The first order was delivered from the start and the second was ticked above, hence 2.
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM ORDERS WHERE DELIVERED").toInt(), 2);
}

INSTANTIATE_TEST_SUITE_P(Databases, FrenchDisplayTest, testing::ValuesIn(TestDatabaseKinds()),
                         TestDatabaseKindName);

} // namespace
} // namespace zel::test
