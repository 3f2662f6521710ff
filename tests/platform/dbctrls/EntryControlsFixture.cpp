/*
 * Builds the order entry form that the tests act on: tables, then data components, then controls,
 * then a window that has the focus. Rows go from a query through a provider into a client dataset,
 * and a data source hands them to the controls. The data components belong to owner_ and the
 * controls to form_, so the other members are plain pointers that free nothing. PostAndRead goes
 * the other way, from the record to the database, and reads the result there.
 */
#include "EntryControlsFixture.h"

#include "support/WaitUntil.h"

#include <zel/platform/db/TIBTransaction.h>

#include <QApplication>
#include <QTest>

namespace zel::test {

void EntryControlsFixture::CreateTables()
{
    Exec("CREATE TABLE CUSTOMERS (ID INTEGER NOT NULL PRIMARY KEY, NAME VARCHAR(40))");
    Exec("INSERT INTO CUSTOMERS VALUES (1, 'Dupont')");
    Exec("INSERT INTO CUSTOMERS VALUES (2, 'Martin')");
    Exec("INSERT INTO CUSTOMERS VALUES (3, 'Bernard')");
    // DELIVERED holds 0 or 1 as a number and PAID is a true boolean, so that a check box is tried
    // on each.
    Exec("CREATE TABLE ORDERS (ID INTEGER NOT NULL PRIMARY KEY, CUSTOMER_ID INTEGER, ORDERED DATE, "
         "DELIVERED SMALLINT, STATUS VARCHAR(20), PRIORITY VARCHAR(1), NOTE VARCHAR(200), "
         "PAID BOOLEAN, DUE_AT TIMESTAMP)");
    Exec("INSERT INTO ORDERS VALUES (1, 1, '2026-09-17', 1, 'Nouvelle', 'H', 'Livrer le matin', "
         "TRUE, '2026-09-20 14:30:00')");
    Exec("INSERT INTO ORDERS VALUES (2, 3, NULL, 0, 'Livree', 'B', NULL, FALSE, NULL)");
    // Apart from its ID and date this order is all NULL, for what the controls show without a
    // value.
    Exec("INSERT INTO ORDERS VALUES (3, NULL, '2026-10-01', NULL, NULL, NULL, NULL, NULL, NULL)");
}

void EntryControlsFixture::SetUp()
{
    ItemsDatabaseTest::SetUp();
    // A skip or a fatal failure in the base only returns from the base's SetUp, so it has to be
    // tested here before its members are used.
    if (IsSkipped() || HasFatalFailure())
        return;
    orders_ = new TClientDataSet(owner_.get());
    orders_->SetName("Orders");
    orders_->SetProvider(provider_);
    // The order by ID makes record number n the order with ID n; tests pass the same number to
    // SetRecNo and PostAndRead.
    orders_->SetCommandText("SELECT ID, CUSTOMER_ID, ORDERED, DELIVERED, STATUS, PRIORITY, NOTE, "
                            "PAID, DUE_AT FROM ORDERS ORDER BY ID");
    source_ = new TDataSource(owner_.get());
    source_->SetName("OrdersSource");
    source_->SetDataSet(orders_);
    // The customers have a query and provider of their own, apart from provider_, which serves the
    // orders.
    customersQuery_ = new TIBQuery(owner_.get());
    customersQuery_->SetName("CustomersQuery");
    customersQuery_->SetDatabase(database_);
    auto *customersProvider = new TDataSetProvider(owner_.get());
    customersProvider->SetName("CustomersProvider");
    customersProvider->SetDataSet(customersQuery_);
    customers_ = new TClientDataSet(owner_.get());
    customers_->SetName("Customers");
    customers_->SetProvider(customersProvider);
    // The order by ID fixes the lookup's list as Dupont, Martin, Bernard, so one step down from
    // customer 1 gives customer 2.
    customers_->SetCommandText("SELECT ID, NAME FROM CUSTOMERS ORDER BY ID");
    customersSource_ = new TDataSource(owner_.get());
    customersSource_->SetName("CustomersSource");
    customersSource_->SetDataSet(customers_);

    form_.reset(TComponent::Create<TForm>(nullptr));
    form_->SetBounds(100, 100, 640, 420);
    const auto place = [&](TWinControl *control, int top, int height) {
        control->SetParent(form_.get());
        control->SetBounds(8, top, 300, height);
    };
    delivered_ = new TDBCheckBox(form_.get());
    place(delivered_, 8, 21);
    delivered_->SetCaption("Livrée");
    delivered_->SetValueChecked("1");
    delivered_->SetValueUnchecked("0");
    delivered_->SetDataSource(source_);
    delivered_->SetDataField("DELIVERED");
    status_ = new TDBComboBox(form_.get());
    place(status_, 36, 24);
    status_->Items()->SetText("Nouvelle\nLivree\nAnnulee\n");
    status_->SetDataSource(source_);
    status_->SetDataField("STATUS");
    customer_ = new TDBLookupComboBox(form_.get());
    place(customer_, 66, 24);
    // The lookup finds the customer whose ID equals CUSTOMER_ID and shows its NAME: order 2 holds
    // 3 and shows Bernard.
    customer_->SetListSource(customersSource_);
    customer_->SetKeyField("ID");
    customer_->SetListField("NAME");
    customer_->SetDataSource(source_);
    customer_->SetDataField("CUSTOMER_ID");
    note_ = new TDBMemo(form_.get());
    place(note_, 96, 80);
    note_->SetDataSource(source_);
    note_->SetDataField("NOTE");
    priority_ = new TDBRadioGroup(form_.get());
    place(priority_, 182, 100);
    priority_->SetCaption("Priorité");
    priority_->Items()->SetText("Haute\nNormale\nBasse\n");
    // Values pair with Items by position: a stored B is the third value, so it selects Basse,
    // index 2.
    priority_->Values()->SetText("H\nN\nB\n");
    priority_->SetDataSource(source_);
    priority_->SetDataField("PRIORITY");
    ordered_ = new TDBDateEdit(form_.get());
    place(ordered_, 288, 24);
    ordered_->SetDataSource(source_);
    ordered_->SetDataField("ORDERED");
    paid_ = new TDBCheckBox(form_.get());
    place(paid_, 8, 21);
    // The place helper puts it at the left edge, on top of the first check box; this moves it
    // clear to the right.
    paid_->SetLeft(320);
    paid_->SetCaption("Payée");
    paid_->SetDataSource(source_);
    paid_->SetDataField("PAID");
    // Bound to no data, so giving it the focus touches no record.
    other_ = new TEdit(form_.get());
    place(other_, 320, 24);

    customers_->Open();
    orders_->Open();
    // Reading started a transaction; an application commits it before the user edits.
    if (transaction_->Active())
        transaction_->Commit();
    form_->Show();
    // Keys and focus need a window that is on screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form_->Widget()));
    Focus(other_);
}

void EntryControlsFixture::TearDown()
{
    // The form's controls go before the data components they show.
    form_.reset();
    ItemsDatabaseTest::TearDown();
}

// The focus may arrive after SetFocus returns, hence the wait. A failed assertion leaves only this
// function, and the caller goes on.
void EntryControlsFixture::Focus(TWinControl *control)
{
    control->SetFocus();
    ASSERT_TRUE(WaitUntil([&] { return control->Focused(); }));
}

void EntryControlsFixture::Leave()
{
    Focus(other_);
}

// Column goes into the SQL as it stands, so it must be a column of ORDERS. A function that returns
// a value cannot use ASSERT, so a failed apply is recorded and the read still happens.
QVariant EntryControlsFixture::PostAndRead(const QString &column, int id)
{
    orders_->Post();
    EXPECT_EQ(orders_->ApplyUpdates(0), 0);
    return Scalar(QStringLiteral("SELECT %1 FROM ORDERS WHERE ID = %2").arg(column).arg(id));
}

} // namespace zel::test
