/*
 * Edits one order and its lines in client datasets held in memory, and writes them back when
 * saved. FormCreate installs the handlers that fill in defaults and calculated fields, so it has
 * to run before OpenOrder loads the data. Changes to the lines refresh the total, and Save stores
 * that total in the order before applying the updates.
 */
#include "UOrder.h"

#include <zel/platform/core/DateTime.h>
#include <zel/platform/core/FormatFloat.h>
#include <zel/platform/db/FieldValue.h>
#include <zel/platform/db/ReconcileErrorDialog.h>
#include <zel/platform/db/TIBTransaction.h>

using namespace zel;

namespace {

// The first number that a new order shows, before its key.
constexpr qint64 firstNumber = 100000;

// Called for a record that could not be written; the dialog's answer becomes the action taken for
// it.
void askTheUser(TCustomClientDataSet *dataSet, EReconcileError &error, TUpdateKind kind,
                TReconcileAction &action)
{
    action = HandleReconcileError(dataSet, kind, error);
}

} // namespace

TOrderForm::TOrderForm(TComponent *AOwner)
    : TForm(AOwner)
{}

void TOrderForm::FormCreate(TObject *)
{
    Order->OnReconcileError = askTheUser;
    Lines->OnReconcileError = askTheUser;
    Order->OnNewRecord = [this](TDataSet *) {
        OrderDATE_COMMANDE->SetAsDateTime(Date());
        OrderLIVREE->SetAsInteger(0);
    };
    // A number already there is kept, and without a key nothing is set. Key 120001 gives 220001.
    Order->BeforePost = [this](TDataSet *) {
        if (OrderNUMERO->IsNull() && !OrderID->IsNull())
            OrderNUMERO->SetAsLargeInt(firstNumber + OrderID->AsLargeInt());
    };
    Lines->OnNewRecord = [this](TDataSet *) { LinesQUANTITE->SetAsInteger(1); };
    // Neither value is stored in the lines: the label comes from the product list, and 3 at 5.49
    // shows 16.47. An amount with a missing factor is cleared rather than shown as 0.
    Lines->OnCalcFields = [this](TDataSet *) {
        LinesPRODUIT->SetValue(ProductValue(LinesPRODUIT_ID->Value(), QStringLiteral("LIBELLE")));
        if (LinesQUANTITE->IsNull() || LinesPRIX_UNITAIRE->IsNull())
            LinesMONTANT->Clear();
        else
            LinesMONTANT->SetAsFloat(LinesQUANTITE->AsInteger() * LinesPRIX_UNITAIRE->AsFloat());
    };
}

void TOrderForm::OpenOrder(TIBDatabase *database, qint64 orderId)
{
    for (TIBQuery *query : {OrderQuery, LinesQuery, CustomersQuery, ProductsQuery})
        query->SetDatabase(database);
    for (TIBQuery *query : {OrderQuery, LinesQuery})
        query->Params()->ParamByName(QStringLiteral("ID"))->SetValue(qlonglong(orderId));
    // Products has to be open before Lines, whose calculated label is looked up in it; otherwise
    // the label would come out Null.
    OpenList(Customers);
    OpenList(Products);
    OpenList(Order);
    OpenList(Lines);
    // Key 0 stands for a new order; Append triggers OnNewRecord, which sets the date and the flag.
    if (orderId == 0)
        Order->Append();
    ShowTotal();
}

void TOrderForm::OpenList(TClientDataSet *list)
{
    list->Open();
    // The rows stay in the client dataset, so no transaction needs to be held while the user
    // types. All the queries share one database, so OrderQuery's serves for any list.
    TIBTransaction *transaction = OrderQuery->Database()->DefaultTransaction();
    if (transaction->Active())
        transaction->Commit();
}

QVariant TOrderForm::ProductValue(const QVariant &productId, const QString &fieldName) const
{
    // An unset key or a closed list gives Null, as does a key not found; the scan reads records by
    // position.
    if (VarIsNull(productId) || !Products->Active())
        return {};
    const int id = Products->FieldByName(QStringLiteral("ID"))->Index();
    const int wanted = Products->FieldByName(fieldName)->Index();
    for (int position = 0; position < Products->RecordCount(); ++position)
        if (Products->RecordValue(position, id) == productId)
            return Products->RecordValue(position, wanted);
    return {};
}

double TOrderForm::Total() const
{
    if (!Lines->Active())
        return 0;
    // The line being edited counts with what was typed in it.
    const bool editing = Lines->State() == dsEdit || Lines->State() == dsInsert;
    // RecNo counts from 1, positions from 0. An edited line is skipped in the loop because its old
    // amount is still stored; an inserted one is not stored yet, so nothing is skipped. With 10,
    // 20 and 30 stored and the second changed to 25, the sum is 25 + 10 + 30 = 65.
    const int current = Lines->State() == dsEdit ? Lines->RecNo() - 1 : -1;
    double total = editing ? LinesMONTANT->AsFloat() : 0;
    for (int position = 0; position < Lines->RecordCount(); ++position)
        if (position != current)
            total += Lines->RecordValue(position, LinesMONTANT->Index()).toDouble();
    return total;
}

void TOrderForm::ShowTotal()
{
    TotalLabel->SetCaption(QStringLiteral("Total : ") +
                           FormatFloat(QStringLiteral("#,##0.00 €"), Total()));
}

void TOrderForm::LinesSourceDataChange(TObject *)
{
    ShowTotal();
}

void TOrderForm::ProductLookupClick(TObject *)
{
    // A product chosen comes at its catalogue price, which the user may then correct.
    if (Lines->State() == dsEdit || Lines->State() == dsInsert)
        LinesPRIX_UNITAIRE->SetValue(
            ProductValue(LinesPRODUIT_ID->Value(), QStringLiteral("PRIX_UNITAIRE")));
}

int TOrderForm::Save()
{
    // Posts a line still being edited, so that the total and the update include it.
    Lines->CheckBrowseMode();
    // The amount can be set only in an editing state; a new order is already in one.
    if (Order->State() == dsBrowse)
        Order->Edit();
    OrderMONTANT->SetAsFloat(Total());
    Order->Post();
    // Zero errors are tolerated; on failure the form stays open, as no modal result is set.
    const int failed = Order->ApplyUpdates(0);
    if (failed == 0)
        SetModalResult(mrOk);
    return failed;
}

void TOrderForm::SaveButtonClick(TObject *)
{
    Save();
}
