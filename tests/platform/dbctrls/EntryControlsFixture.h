#pragma once

#include "support/ItemsDatabaseTest.h"

#include <zel/platform/db/TClientDataSet.h>
#include <zel/platform/db/TDataSource.h>
#include <zel/platform/dbctrls/TDBCheckBox.h>
#include <zel/platform/dbctrls/TDBComboBox.h>
#include <zel/platform/dbctrls/TDBDateEdit.h>
#include <zel/platform/dbctrls/TDBLookupComboBox.h>
#include <zel/platform/dbctrls/TDBMemo.h>
#include <zel/platform/dbctrls/TDBRadioGroup.h>
#include <zel/platform/ui/TEdit.h>
#include <zel/platform/ui/TForm.h>

namespace zel::test {

// An order entry form on the ORDERS and CUSTOMERS tables, through two client datasets:
//   ID  CUSTOMER_ID  ORDERED     DELIVERED  STATUS    PRIORITY  NOTE             PAID   DUE_AT
//   1   1 (Dupont)   2026-09-17  1          Nouvelle  H         Livrer le matin  TRUE   2026-09-20
//   14:30 2   3 (Bernard)  NULL        0          Livree    B         NULL             FALSE  NULL
//   3   NULL         2026-10-01  NULL       NULL      NULL      NULL             NULL   NULL
// and CUSTOMERS 1 Dupont, 2 Martin, 3 Bernard. Every entry control of the form shows a column of
// the orders: a check box (ValueChecked 1, ValueUnchecked 0), one on the boolean, a combo box
// (Nouvelle, Livree, Annulee), a lookup of the customer's name, a memo, a radio group (Haute,
// Normale, Basse for H, N, B) and a date edit; a plain edit takes the focus that leaves them.
class EntryControlsFixture : public ItemsDatabaseTest
{
protected:
    void SetUp() override;
    void TearDown() override;
    void CreateTables() override;

    // Gives the focus to control and waits until it has it.
    void Focus(TWinControl *control);
    // Moves the focus to the plain edit, leaving the control that has it.
    void Leave();
    // Posts the current order and applies it; then the value stored in column of order id.
    QVariant PostAndRead(const QString &column, int id);

    std::unique_ptr<TForm> form_;
    TClientDataSet *orders_ = nullptr;
    TClientDataSet *customers_ = nullptr;
    TIBQuery *customersQuery_ = nullptr;
    TDataSource *source_ = nullptr;
    TDataSource *customersSource_ = nullptr;
    TDBCheckBox *delivered_ = nullptr;
    TDBCheckBox *paid_ = nullptr;
    TDBComboBox *status_ = nullptr;
    TDBLookupComboBox *customer_ = nullptr;
    TDBMemo *note_ = nullptr;
    TDBRadioGroup *priority_ = nullptr;
    TDBDateEdit *ordered_ = nullptr;
    TEdit *other_ = nullptr;
};

} // namespace zel::test
