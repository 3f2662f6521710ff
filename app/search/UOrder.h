#pragma once

#include <zel/platform/db/TBCDField.h>
#include <zel/platform/db/TClientDataSet.h>
#include <zel/platform/db/TDataSetProvider.h>
#include <zel/platform/db/TDataSource.h>
#include <zel/platform/db/TDateField.h>
#include <zel/platform/db/TFloatField.h>
#include <zel/platform/db/TIBDatabase.h>
#include <zel/platform/db/TIBQuery.h>
#include <zel/platform/db/TIntegerField.h>
#include <zel/platform/db/TSmallintField.h>
#include <zel/platform/db/TStringField.h>
#include <zel/platform/dbctrls/TDBCheckBox.h>
#include <zel/platform/dbctrls/TDBDateEdit.h>
#include <zel/platform/dbctrls/TDBGrid.h>
#include <zel/platform/dbctrls/TDBLookupComboBox.h>
#include <zel/platform/dbctrls/TDBNavigator.h>
#include <zel/platform/dbctrls/TDBText.h>
#include <zel/platform/ui/TButton.h>
#include <zel/platform/ui/TForm.h>
#include <zel/platform/ui/TLabel.h>

// The entry form of one order: its customer (chosen by name), date and delivered flag, and the
// grid of its lines (product, quantity, unit price and the amount they come to) with the order's
// total. Enregistrer writes the order and its lines in one transaction; a change that another
// user made meanwhile brings the reconcile dialog, and the form stays open with what was typed.
class TOrderForm : public zel::TForm
{
    Q_OBJECT
    Q_PROPERTY(zel::TLabel *NumberLabel MEMBER NumberLabel DESIGNABLE false)
    Q_PROPERTY(zel::TDBText *NumberText MEMBER NumberText DESIGNABLE false)
    Q_PROPERTY(zel::TLabel *CustomerLabel MEMBER CustomerLabel DESIGNABLE false)
    Q_PROPERTY(zel::TDBLookupComboBox *CustomerLookup MEMBER CustomerLookup DESIGNABLE false)
    Q_PROPERTY(zel::TLabel *DateLabel MEMBER DateLabel DESIGNABLE false)
    Q_PROPERTY(zel::TDBDateEdit *DateEdit MEMBER DateEdit DESIGNABLE false)
    Q_PROPERTY(zel::TDBCheckBox *DeliveredCheck MEMBER DeliveredCheck DESIGNABLE false)
    Q_PROPERTY(zel::TDBGrid *LinesGrid MEMBER LinesGrid DESIGNABLE false)
    Q_PROPERTY(zel::TLabel *ProductLabel MEMBER ProductLabel DESIGNABLE false)
    Q_PROPERTY(zel::TDBLookupComboBox *ProductLookup MEMBER ProductLookup DESIGNABLE false)
    Q_PROPERTY(zel::TDBNavigator *LinesNavigator MEMBER LinesNavigator DESIGNABLE false)
    Q_PROPERTY(zel::TLabel *TotalLabel MEMBER TotalLabel DESIGNABLE false)
    Q_PROPERTY(zel::TButton *SaveButton MEMBER SaveButton DESIGNABLE false)
    Q_PROPERTY(zel::TButton *CloseButton MEMBER CloseButton DESIGNABLE false)
    Q_PROPERTY(zel::TClientDataSet *Order MEMBER Order DESIGNABLE false)
    Q_PROPERTY(zel::TIntegerField *OrderID MEMBER OrderID DESIGNABLE false)
    Q_PROPERTY(zel::TIntegerField *OrderNUMERO MEMBER OrderNUMERO DESIGNABLE false)
    Q_PROPERTY(zel::TIntegerField *OrderCLIENT_ID MEMBER OrderCLIENT_ID DESIGNABLE false)
    Q_PROPERTY(zel::TDateField *OrderDATE_COMMANDE MEMBER OrderDATE_COMMANDE DESIGNABLE false)
    Q_PROPERTY(zel::TFloatField *OrderMONTANT MEMBER OrderMONTANT DESIGNABLE false)
    Q_PROPERTY(zel::TSmallintField *OrderLIVREE MEMBER OrderLIVREE DESIGNABLE false)
    Q_PROPERTY(zel::TDataSource *OrderSource MEMBER OrderSource DESIGNABLE false)
    Q_PROPERTY(zel::TClientDataSet *Lines MEMBER Lines DESIGNABLE false)
    Q_PROPERTY(zel::TIntegerField *LinesID MEMBER LinesID DESIGNABLE false)
    Q_PROPERTY(zel::TIntegerField *LinesCOMMANDE_ID MEMBER LinesCOMMANDE_ID DESIGNABLE false)
    Q_PROPERTY(zel::TIntegerField *LinesPRODUIT_ID MEMBER LinesPRODUIT_ID DESIGNABLE false)
    Q_PROPERTY(zel::TStringField *LinesPRODUIT MEMBER LinesPRODUIT DESIGNABLE false)
    Q_PROPERTY(zel::TIntegerField *LinesQUANTITE MEMBER LinesQUANTITE DESIGNABLE false)
    Q_PROPERTY(zel::TBCDField *LinesPRIX_UNITAIRE MEMBER LinesPRIX_UNITAIRE DESIGNABLE false)
    Q_PROPERTY(zel::TFloatField *LinesMONTANT MEMBER LinesMONTANT DESIGNABLE false)
    Q_PROPERTY(zel::TDataSource *LinesSource MEMBER LinesSource DESIGNABLE false)
    Q_PROPERTY(zel::TClientDataSet *Customers MEMBER Customers DESIGNABLE false)
    Q_PROPERTY(zel::TDataSource *CustomersSource MEMBER CustomersSource DESIGNABLE false)
    Q_PROPERTY(zel::TClientDataSet *Products MEMBER Products DESIGNABLE false)
    Q_PROPERTY(zel::TDataSource *ProductsSource MEMBER ProductsSource DESIGNABLE false)
    Q_PROPERTY(zel::TIBQuery *OrderQuery MEMBER OrderQuery DESIGNABLE false)
    Q_PROPERTY(zel::TIBQuery *LinesQuery MEMBER LinesQuery DESIGNABLE false)
    Q_PROPERTY(zel::TIBQuery *CustomersQuery MEMBER CustomersQuery DESIGNABLE false)
    Q_PROPERTY(zel::TIBQuery *ProductsQuery MEMBER ProductsQuery DESIGNABLE false)
    Q_PROPERTY(zel::TDataSetProvider *OrderProvider MEMBER OrderProvider DESIGNABLE false)
    Q_PROPERTY(zel::TDataSetProvider *LinesProvider MEMBER LinesProvider DESIGNABLE false)
    Q_PROPERTY(zel::TDataSetProvider *CustomersProvider MEMBER CustomersProvider DESIGNABLE false)
    Q_PROPERTY(zel::TDataSetProvider *ProductsProvider MEMBER ProductsProvider DESIGNABLE false)

public:
    Q_INVOKABLE explicit TOrderForm(zel::TComponent *AOwner);

    // Shows the order of that key, or a new one when it is 0, read through database, whose
    // default transaction must not be running. Raises with the database's reason.
    void OpenOrder(zel::TIBDatabase *database, qint64 orderId);
    // The order's lines come to this.
    double Total() const;
    // Writes the order and its lines; returns how many records failed (each one shown in the
    // reconcile dialog). The form closes with mrOk once everything is written.
    int Save();

    zel::TLabel *NumberLabel = nullptr;
    zel::TDBText *NumberText = nullptr;
    zel::TLabel *CustomerLabel = nullptr;
    zel::TDBLookupComboBox *CustomerLookup = nullptr;
    zel::TLabel *DateLabel = nullptr;
    zel::TDBDateEdit *DateEdit = nullptr;
    zel::TDBCheckBox *DeliveredCheck = nullptr;
    zel::TDBGrid *LinesGrid = nullptr;
    zel::TLabel *ProductLabel = nullptr;
    zel::TDBLookupComboBox *ProductLookup = nullptr;
    zel::TDBNavigator *LinesNavigator = nullptr;
    zel::TLabel *TotalLabel = nullptr;
    zel::TButton *SaveButton = nullptr;
    zel::TButton *CloseButton = nullptr;
    zel::TClientDataSet *Order = nullptr;
    zel::TIntegerField *OrderID = nullptr;
    zel::TIntegerField *OrderNUMERO = nullptr;
    zel::TIntegerField *OrderCLIENT_ID = nullptr;
    zel::TDateField *OrderDATE_COMMANDE = nullptr;
    zel::TFloatField *OrderMONTANT = nullptr;
    zel::TSmallintField *OrderLIVREE = nullptr;
    zel::TDataSource *OrderSource = nullptr;
    zel::TClientDataSet *Lines = nullptr;
    zel::TIntegerField *LinesID = nullptr;
    zel::TIntegerField *LinesCOMMANDE_ID = nullptr;
    zel::TIntegerField *LinesPRODUIT_ID = nullptr;
    zel::TStringField *LinesPRODUIT = nullptr;
    zel::TIntegerField *LinesQUANTITE = nullptr;
    zel::TBCDField *LinesPRIX_UNITAIRE = nullptr;
    zel::TFloatField *LinesMONTANT = nullptr;
    zel::TDataSource *LinesSource = nullptr;
    zel::TClientDataSet *Customers = nullptr;
    zel::TDataSource *CustomersSource = nullptr;
    zel::TClientDataSet *Products = nullptr;
    zel::TDataSource *ProductsSource = nullptr;
    zel::TIBQuery *OrderQuery = nullptr;
    zel::TIBQuery *LinesQuery = nullptr;
    zel::TIBQuery *CustomersQuery = nullptr;
    zel::TIBQuery *ProductsQuery = nullptr;
    zel::TDataSetProvider *OrderProvider = nullptr;
    zel::TDataSetProvider *LinesProvider = nullptr;
    zel::TDataSetProvider *CustomersProvider = nullptr;
    zel::TDataSetProvider *ProductsProvider = nullptr;

public slots:
    void FormCreate(zel::TObject *Sender);
    void SaveButtonClick(zel::TObject *Sender);
    void ProductLookupClick(zel::TObject *Sender);
    void LinesSourceDataChange(zel::TObject *Sender);

private:
    // Opens a dataset, then ends the transaction that reading it took.
    void OpenList(zel::TClientDataSet *list);
    // A field of the product of that key, Null for none.
    QVariant ProductValue(const QVariant &productId, const QString &fieldName) const;
    void ShowTotal();
};
