/*
 * Works the entry form as a user does and checks three places: what the controls show, the state
 * of the orders dataset, and what the database holds after posting and applying. Most tests move
 * to a record, give a control the focus, send keys or clicks and then call PostAndRead; Leave
 * brings the focus back to the plain edit. Shown takes all the controls at once, so that a test
 * can also notice a change in a control it did not touch. Keys go to the widget that really has
 * the focus, which can be a child of the control.
 */
#include "EntryControlsFixture.h"

#include "support/WaitUntil.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCalendarWidget>
#include <QDate>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolButton>

namespace zel::test {
namespace {

// What every control shows of the current order.
struct Shown
{
    TCheckBoxState delivered;
    QString status;
    // The name found by the lookup, not the key stored in the order.
    QString customer;
    QString note;
    // Index of the selected button, or -1 when the value selects none.
    int priority;
    QString ordered;
    TCheckBoxState paid;

    friend bool operator==(const Shown &, const Shown &) = default;
    // Lets gtest print both sides of a failed comparison; the quotes make empty texts visible.
    friend std::ostream &operator<<(std::ostream &out, const Shown &s)
    {
        return out << s.delivered << " '" << s.status.toStdString() << "' '"
                   << s.customer.toStdString() << "' '" << s.note.toStdString() << "' "
                   << s.priority << " '" << s.ordered.toStdString() << "' " << s.paid;
    }
};

class EntryControlsTest : public EntryControlsFixture
{
protected:
    // Reads the controls and not the dataset. The values are listed in the order of Shown's
    // fields, so a new field has to be added at the same place in both.
    Shown Now() const
    {
        return {delivered_->State(),    status_->Text(),  customer_->Text(), note_->Text(),
                priority_->ItemIndex(), ordered_->Text(), paid_->State()};
    }
};

TEST_P(EntryControlsTest, EveryControlShowsTheCurrentOrderAndFollowsScrolling)
{
    // A NULL shows as an empty text, as no selected button (-1) and as an unchecked box, because
    // AllowGrayed is off here. Order 3 therefore looks unchecked twice although it stores NULL in
    // both columns.
    const std::vector<Shown> orders = {
        {cbChecked, "Nouvelle", "Dupont", "Livrer le matin", 0, "17/09/2026", cbChecked},
        {cbUnchecked, "Livree", "Bernard", "", 2, "", cbUnchecked},
        {cbUnchecked, "", "", "", -1, "01/10/2026", cbUnchecked},
    };
    for (size_t i = 0; i < orders.size(); ++i) {
        orders_->SetRecNo(int(i) + 1);
        EXPECT_EQ(Now(), orders[i]) << "order " << i + 1;
    }
    orders_->First();
    EXPECT_EQ(Now(), orders[0]) << "back on the first";

    const Shown empty = {cbUnchecked, "", "", "", -1, "", cbUnchecked};
    // The dataset stays open and keeps its record: only the link to the controls is cut, so
    // enabling the source brings the first order back.
    source_->SetEnabled(false);
    EXPECT_EQ(Now(), empty) << "disabled data source";
    source_->SetEnabled(true);
    EXPECT_EQ(Now(), orders[0]) << "enabled again";
    orders_->Close();
    EXPECT_EQ(Now(), empty) << "closed dataset";
}

TEST_P(EntryControlsTest, WhatTheUserDoesInEachControlIsPostedAndStored)
{
    struct Case
    {
        const char *what;
        // Serves both as the record number and as the ID, which are equal because the orders are
        // sorted by ID.
        int order;
        std::function<void()> act;
        const char *column;
        QVariant stored;
    };
    // The cases run one after another on the same data, and no two of them change the same column
    // of the same order, so every expected value follows from the rows the fixture inserted. A new
    // case should keep to that.
    const std::vector<Case> cases = {
        {"space on the check box", 2,
         [&] {
             Focus(delivered_);
             QTest::keyClick(delivered_->Widget(), Qt::Key_Space);
         },
         "DELIVERED", 1},
        {"click on the check box", 1,
         [&] {
             // Six pixels from the left, at mid height, lands on the box itself.
             QTest::mouseClick(delivered_->Widget(), Qt::LeftButton, {},
                               QPoint(6, delivered_->Height() / 2));
         },
         "DELIVERED", 0},
        {"space on the check box of a boolean", 2,
         [&] {
             Focus(paid_);
             QTest::keyClick(paid_->Widget(), Qt::Key_Space);
         },
         "PAID", true},
        {"the next line of the combo box", 1,
         [&] {
             Focus(status_);
             QTest::keyClick(status_->Widget(), Qt::Key_Down);
         },
         "STATUS", "Livree"},
        {"a text typed in the combo box", 2,
         [&] {
             Focus(status_);
             // The part of the combo box that takes text has the focus, not the combo box;
             // selecting everything first makes the typed text replace Livree.
             QWidget *edit = QApplication::focusWidget();
             QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
             // Perdue is not among the items: the combo box takes other texts too.
             QTest::keyClicks(edit, "Perdue");
             QTest::keyClick(edit, Qt::Key_Return);
         },
         "STATUS", "Perdue"},
        {"the next customer of the lookup", 1,
         [&] {
             Focus(customer_);
             QTest::keyClick(customer_->Widget(), Qt::Key_Down);
         },
         "CUSTOMER_ID", 2},
        {"lines typed in the memo, then leaving it", 1,
         [&] {
             Focus(note_);
             QTest::keyClick(note_->Widget(), Qt::Key_A, Qt::ControlModifier);
             QTest::keyClicks(note_->Widget(), "Sonner");
             // In the memo Return starts a new line, which is stored as a single line feed.
             QTest::keyClick(note_->Widget(), Qt::Key_Return);
             QTest::keyClicks(note_->Widget(), "deux fois");
             Leave();
         },
         "NOTE", "Sonner\ndeux fois"},
        {"a click on a radio button", 3,
         [&] {
             // Button 1 is Normale, whose value is N.
             QWidget *button = priority_->Button(1);
             QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
         },
         "PRIORITY", "N"},
        {"a date typed, then Enter", 2,
         [&] {
             Focus(ordered_);
             // The date of order 2 is NULL, so the edit is empty and nothing has to be selected
             // first.
             QTest::keyClicks(ordered_->Widget(), "25/12/2026");
             QTest::keyClick(ordered_->Widget(), Qt::Key_Return);
         },
         "ORDERED", QDate(2026, 12, 25)},
        {"the next day picked in the calendar", 1,
         [&] {
             Focus(ordered_);
             QTest::keyClick(ordered_->Widget(), Qt::Key_F4);
             // Inside the lambda a failed assertion returns only from the lambda, and the loop
             // goes on to its own checks.
             ASSERT_TRUE(WaitUntil([&] { return ordered_->Calendar()->isVisible(); }));
             QWidget *calendar = QApplication::focusWidget();
             // The calendar starts on the order's date, the 17th, so one step right is the 18th;
             // Return takes it.
             QTest::keyClick(calendar, Qt::Key_Right);
             QTest::keyClick(calendar, Qt::Key_Return);
         },
         "ORDERED", QDate(2026, 9, 18)},
    };
    for (const Case &c : cases) {
        orders_->SetRecNo(c.order);
        c.act();
        // The user's action alone must have put the record in edit state; no test code calls Edit.
        EXPECT_EQ(orders_->State(), dsEdit) << c.what;
        QVariant stored = PostAndRead(c.column, c.order);
        // The databases may hand back a date or a boolean in another type, so it is brought to the
        // expected type before both are compared as text.
        if (c.stored.typeId() == QMetaType::QDate)
            stored = stored.toDate();
        if (c.stored.typeId() == QMetaType::Bool)
            stored = stored.toBool();
        EXPECT_EQ(stored.toString(), c.stored.toString()) << c.what;
        // Puts the focus back on the plain edit, so that the next case scrolls to its order with
        // no data control active.
        Leave();
    }
}

TEST_P(EntryControlsTest, EmptiedOrGrayedControlsWriteNull)
{
    // With AllowGrayed a NULL can be told from unchecked: order 3 now shows grayed where it showed
    // unchecked before.
    delivered_->SetAllowGrayed(true);
    orders_->SetRecNo(3);
    EXPECT_EQ(delivered_->State(), cbGrayed) << "Null shows grayed with AllowGrayed";
    orders_->SetRecNo(1);
    struct Case
    {
        const char *what;
        std::function<void()> act;
        const char *column;
    };
    // Empties whichever widget takes the text and then leaves the control, so that the emptied
    // text reaches the record.
    const auto clear = [&](TWinControl *control) {
        Focus(control);
        QWidget *edit = QApplication::focusWidget();
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(edit, Qt::Key_Delete);
        Leave();
    };
    const std::vector<Case> cases = {
        {"the date edit emptied", [&] { clear(ordered_); }, "ORDERED"},
        {"the memo emptied", [&] { clear(note_); }, "NOTE"},
        {"the combo box emptied", [&] { clear(status_); }, "STATUS"},
        {"the check box grayed",
         [&] {
             Focus(delivered_);
             // From checked the user's clicks go to unchecked, then grayed.
             QTest::keyClick(delivered_->Widget(), Qt::Key_Space);
             QTest::keyClick(delivered_->Widget(), Qt::Key_Space);
         },
         "DELIVERED"},
    };
    for (const Case &c : cases) {
        // The column must hold a value beforehand, otherwise the NULL found afterwards would prove
        // nothing.
        ASSERT_FALSE(
            Scalar(QStringLiteral("SELECT %1 FROM ORDERS WHERE ID = 1").arg(c.column)).isNull())
            << c.what;
        c.act();
        EXPECT_TRUE(PostAndRead(c.column, 1).isNull()) << c.what;
    }
    EXPECT_EQ(delivered_->State(), cbGrayed);
    EXPECT_EQ(ordered_->Text(), "");
}

TEST_P(EntryControlsTest, ReadOnlyControlsSourcesAndDatasetsChangeNothing)
{
    struct Action
    {
        const char *what;
        std::function<void()> act;
    };
    // On the first order each of these would change the value if it were allowed: the box is
    // checked, the status, customer and priority are the first of their lists, and the memo and
    // the date take text.
    const std::vector<Action> actions = {
        {"check box",
         [&] {
             Focus(delivered_);
             QTest::keyClick(delivered_->Widget(), Qt::Key_Space);
         }},
        {"combo box",
         [&] {
             Focus(status_);
             QTest::keyClick(status_->Widget(), Qt::Key_Down);
         }},
        {"lookup",
         [&] {
             Focus(customer_);
             QTest::keyClick(customer_->Widget(), Qt::Key_Down);
         }},
        {"memo",
         [&] {
             Focus(note_);
             QTest::keyClicks(note_->Widget(), "x");
             Leave();
         }},
        {"radio group",
         [&] {
             QWidget *button = priority_->Button(1);
             QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
         }},
        {"date edit",
         [&] {
             Focus(ordered_);
             QTest::keyClicks(ordered_->Widget(), "1");
             Leave();
         }},
    };
    struct Setting
    {
        const char *what;
        // True puts the restriction in place and false takes it away again.
        std::function<void(bool)> apply;
    };
    // Reads the same columns and rows as the orders, but directly from a query, which here is the
    // dataset that cannot be edited.
    auto *readOnlyOrders = new TIBQuery(owner_.get());
    readOnlyOrders->SetDatabase(database_);
    readOnlyOrders->SQL()->SetText(orders_->CommandText());
    const std::vector<Setting> settings = {
        {"ReadOnly controls",
         [&](bool on) {
             delivered_->SetReadOnly(on);
             status_->SetReadOnly(on);
             customer_->SetReadOnly(on);
             note_->SetReadOnly(on);
             priority_->SetReadOnly(on);
             ordered_->SetReadOnly(on);
         }},
        {"data source without AutoEdit", [&](bool on) { source_->SetAutoEdit(!on); }},
        {"read-only dataset",
         [&](bool on) {
             readOnlyOrders->SetActive(on);
             // The cast gives both branches a common type; pointers to two different dataset
             // classes would not compile in one conditional.
             source_->SetDataSet(on ? static_cast<TDataSet *>(readOnlyOrders) : orders_);
         }},
    };
    for (const Setting &setting : settings) {
        setting.apply(true);
        // Asked for only after the setting is applied, because the last setting replaces the
        // dataset behind the source.
        TDataSet *shown = source_->DataSet();
        shown->First();
        const Shown before = Now();
        for (const Action &action : actions) {
            action.act();
            EXPECT_EQ(shown->State(), dsBrowse) << setting.what << ", " << action.what;
            // The state alone is not enough: a refused key must not leave its text or tick in the
            // control either.
            EXPECT_EQ(Now(), before) << setting.what << ", " << action.what;
        }
        setting.apply(false);
    }
}

TEST_P(EntryControlsTest, EscapeCancelsTheEditOfTheRecord)
{
    const Shown before = Now();
    // Each puts the record in edit state through the control that has the focus.
    const std::vector<std::pair<const char *, TWinControl *>> controls = {
        {"date edit", ordered_},   {"memo", note_},       {"combo box", status_},
        {"check box", delivered_}, {"lookup", customer_}, {"radio group", priority_}};
    for (const auto &[what, control] : controls) {
        Focus(control);
        QWidget *focused = QApplication::focusWidget();
        // Each control needs a key that changes its value: Space for the check box, Down for the
        // lookup and the radio group, and a typed character for those that hold text.
        if (control == delivered_)
            QTest::keyClick(focused, Qt::Key_Space);
        else if (control == customer_ || control == priority_)
            QTest::keyClick(focused, Qt::Key_Down);
        else
            QTest::keyClicks(focused, "7");
        ASSERT_EQ(orders_->State(), dsEdit) << what;
        // The focused widget is asked for again, since the key before may have moved the focus.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        EXPECT_EQ(orders_->State(), dsBrowse) << what;
        EXPECT_EQ(Now(), before) << what;
        Leave();
    }
}

TEST_P(EntryControlsTest, PostingWritesWhatAFocusedMemoOrDateEditHolds)
{
    Focus(note_);
    // Moves the cursor to the end, so that the typed words follow the stored note.
    QTest::keyClick(note_->Widget(), Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(note_->Widget(), " et le soir");
    // This takes the focus from the memo, so by the time of the post only the date edit still
    // holds typed text that was not confirmed.
    Focus(ordered_);
    QTest::keyClick(ordered_->Widget(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(ordered_->Widget(), "02/01/2027");
    // Makes sure that no Enter or change of focus has written the date: the post itself has to
    // fetch it.
    ASSERT_TRUE(ordered_->Focused());
    EXPECT_EQ(PostAndRead("NOTE", 1).toString(), "Livrer le matin et le soir");
    EXPECT_EQ(Scalar("SELECT ORDERED FROM ORDERS WHERE ID = 1").toDate(), QDate(2027, 1, 2));
}

TEST_P(EntryControlsTest, ADateThatDoesNotExistIsRefusedAndStaysToBeCorrected)
{
    Focus(ordered_);
    QTest::keyClick(ordered_->Widget(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(ordered_->Widget(), "31/02/2026");
    // February has no 31st, so the typed text cannot become a date and Post throws. The record
    // stays in edit state and the text stays as typed, which lets the user correct it and post
    // again.
    EXPECT_THROW(orders_->Post(), EConvertError);
    EXPECT_EQ(orders_->State(), dsEdit);
    EXPECT_EQ(ordered_->Text(), "31/02/2026");
    QTest::keyClick(ordered_->Widget(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(ordered_->Widget(), "28/02/2026");
    EXPECT_EQ(PostAndRead("ORDERED", 1).toDate(), QDate(2026, 2, 28));
}

TEST_P(EntryControlsTest, ADateTypedOnADateAndTimeKeepsItsTimeOfDay)
{
    // Binds the date edit to a timestamp column; it shows only the date part of 20 September
    // 14:30.
    ordered_->SetDataField("DUE_AT");
    EXPECT_EQ(ordered_->Text(), "20/09/2026");
    Focus(ordered_);
    QTest::keyClick(ordered_->Widget(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(ordered_->Widget(), "21/9/2026");
    QTest::keyClick(ordered_->Widget(), Qt::Key_Return);
    // Enter rewrites the short form 21/9/2026 with two digits for the month.
    EXPECT_EQ(ordered_->Text(), "21/09/2026");
    // Only the day has moved: the time 14:30 comes from the value stored before.
    EXPECT_EQ(PostAndRead("DUE_AT", 1).toDateTime(), QDateTime(QDate(2026, 9, 21), QTime(14, 30)));
}

TEST_P(EntryControlsTest, TheLookupFollowsItsListDataset)
{
    ASSERT_EQ(customer_->Text(), "Dupont");
    customers_->First();
    customers_->Edit();
    customers_->FieldByName("NAME")->SetAsString("Dupond");
    // Posted in the customers' client dataset but never applied, so the lookup shows the new name
    // at once, and closing and opening reads Dupont from the database again.
    customers_->Post();
    EXPECT_EQ(customer_->Text(), "Dupond");
    customers_->Close();
    EXPECT_EQ(customer_->Text(), "");
    customers_->Open();
    EXPECT_EQ(customer_->Text(), "Dupont") << "the change was not applied";
    // The key comes from the order, so it is 1 again once the list is back.
    EXPECT_EQ(customer_->KeyValue().toInt(), 1);

    // Deletes the list's source while the lookup still refers to it: the control must drop its
    // pointer and show nothing. The fixture's own pointer is cleared so that it does not dangle.
    delete customersSource_;
    customersSource_ = nullptr;
    EXPECT_EQ(customer_->ListSource(), nullptr);
    EXPECT_EQ(customer_->Text(), "");
    EXPECT_TRUE(customer_->KeyValue().isNull());
}

TEST_P(EntryControlsTest, TheCalendarOpensFromItsButtonWithoutLeavingTheDateEdit)
{
    int exits = 0;
    // Counts the exits that the control reports; the calendar takes the focus below, and that must
    // not count as leaving the date edit.
    ordered_->OnExit = [&](TObject *) { ++exits; };
    Focus(ordered_);
    auto *button = ordered_->Widget()->findChild<QToolButton *>();
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
    ASSERT_TRUE(WaitUntil([&] { return ordered_->Calendar()->isVisible(); }));
    EXPECT_EQ(ordered_->Calendar()->selectedDate(), QDate(2026, 9, 17));
    EXPECT_EQ(orders_->State(), dsBrowse) << "opening it is no edit";
    QWidget *calendar = QApplication::focusWidget();
    // Down moves the calendar by one week, from the 17th to the 24th.
    QTest::keyClick(calendar, Qt::Key_Down);
    QTest::keyClick(calendar, Qt::Key_Return);
    EXPECT_FALSE(ordered_->Calendar()->isVisible());
    EXPECT_EQ(ordered_->Text(), "24/09/2026");
    // The focus may come back a little after the calendar has closed, hence the wait.
    EXPECT_TRUE(WaitUntil([&] { return ordered_->Focused(); }));
    EXPECT_EQ(exits, 0);
    EXPECT_EQ(PostAndRead("ORDERED", 1).toDate(), QDate(2026, 9, 24));
}

INSTANTIATE_TEST_SUITE_P(Databases, EntryControlsTest, testing::ValuesIn(TestDatabaseKinds()),
                         TestDatabaseKindName);

} // namespace
} // namespace zel::test
