#pragma once

#include "SearchConnection.h"
#include "UOrder.h"

#include <zel/criteria/ZELCheckBox.h>
#include <zel/criteria/ZELChoiceCriteria.h>
#include <zel/criteria/ZELDateTimePanels.h>
#include <zel/criteria/ZELNumberBetweenPanel.h>
#include <zel/criteria/ZELTextCriteria.h>
#include <zel/data/ZELClientDataSet.h>
#include <zel/platform/db/TDataSetProvider.h>
#include <zel/platform/db/TDataSource.h>
#include <zel/platform/db/TIBDatabase.h>
#include <zel/platform/db/TIBQuery.h>
#include <zel/platform/db/TIBTransaction.h>
#include <zel/platform/dbctrls/TDBGrid.h>
#include <zel/platform/dbctrls/TDBNavigator.h>
#include <zel/platform/ui/TButton.h>
#include <zel/platform/ui/TForm.h>

#include <QElapsedTimer>
#include <zel/platform/ui/TLabel.h>
#include <zel/tools/KQTextFile.h>

// The search screen over the orders: the criteria (order dates, customer's name, town, amount,
// delivered only) make the WHERE
// part of the query that the command dataset opens; the grid shows the orders found and takes
// corrections, which Enregistrer writes back. Each search and each write leaves a line in the log.
class TSearchForm : public zel::TForm
{
    Q_OBJECT
    Q_PROPERTY(zel::TZELDateBetweenPanel *DatePanel MEMBER DatePanel DESIGNABLE false)
    Q_PROPERTY(zel::TZELCheckBox *DeliveredCheckBox MEMBER DeliveredCheckBox DESIGNABLE false)
    Q_PROPERTY(zel::TLabel *NameLabel MEMBER NameLabel DESIGNABLE false)
    Q_PROPERTY(zel::TZELTextCriteria *NameCriteria MEMBER NameCriteria DESIGNABLE false)
    Q_PROPERTY(zel::TLabel *TownLabel MEMBER TownLabel DESIGNABLE false)
    Q_PROPERTY(zel::TZELChoiceCriteria *TownChoice MEMBER TownChoice DESIGNABLE false)
    Q_PROPERTY(zel::TLabel *AmountLabel MEMBER AmountLabel DESIGNABLE false)
    Q_PROPERTY(zel::TZELNumberBetweenPanel *AmountPanel MEMBER AmountPanel DESIGNABLE false)
    Q_PROPERTY(zel::TButton *SearchButton MEMBER SearchButton DESIGNABLE false)
    Q_PROPERTY(zel::TButton *ApplyButton MEMBER ApplyButton DESIGNABLE false)
    Q_PROPERTY(zel::TButton *NewOrderButton MEMBER NewOrderButton DESIGNABLE false)
    Q_PROPERTY(zel::TLabel *CriteriaLabel MEMBER CriteriaLabel DESIGNABLE false)
    Q_PROPERTY(zel::TDBGrid *Grid MEMBER Grid DESIGNABLE false)
    Q_PROPERTY(zel::TDBNavigator *Navigator MEMBER Navigator DESIGNABLE false)
    Q_PROPERTY(zel::TZELClientDataSet *Orders MEMBER Orders DESIGNABLE false)
    Q_PROPERTY(zel::TDataSource *OrdersSource MEMBER OrdersSource DESIGNABLE false)
    Q_PROPERTY(zel::TIBDatabase *Database MEMBER Database DESIGNABLE false)
    Q_PROPERTY(zel::TIBTransaction *Transaction MEMBER Transaction DESIGNABLE false)
    Q_PROPERTY(zel::TIBQuery *Query MEMBER Query DESIGNABLE false)
    Q_PROPERTY(zel::TDataSetProvider *Provider MEMBER Provider DESIGNABLE false)
    Q_PROPERTY(zel::KQTextFile *Log MEMBER Log DESIGNABLE false)

public:
    Q_INVOKABLE explicit TSearchForm(zel::TComponent *AOwner);

    // Connects to the database, making the sample orders there first when it has none (and, for
    // a local file, embedded Firebird or SQLite, the file itself; a file made here is deleted
    // again when filling it fails), then offers the towns of its customers. Raises with the
    // reason when it cannot.
    void OpenDatabase(const TSearchConnection &connection);
    // Where the log goes; it is created when missing.
    void SetLogFileName(const QString &fileName);

    // The statement that the criteria make, and the criteria in words.
    QString SearchSQL();
    QString CriteriaText();
    // False while the orders of the last search are still being read; the label and the log
    // line come once they all are.
    bool SearchComplete() const { return !reading_; }
    // Reads what is left of the search at once, shows how many orders it found and logs it.
    void CompleteSearch();
    // The entry form of the order of that key, or of a new order for 0, ready to show; the
    // caller owns it. Writes the corrections of the grid first.
    TOrderForm *OrderForm(qint64 orderId);
    // Shows that form modally; once it wrote the order, the grid shows the orders again.
    void EditOrder(qint64 orderId);

    zel::TZELDateBetweenPanel *DatePanel = nullptr;
    zel::TZELCheckBox *DeliveredCheckBox = nullptr;
    zel::TLabel *NameLabel = nullptr;
    zel::TZELTextCriteria *NameCriteria = nullptr;
    zel::TLabel *TownLabel = nullptr;
    zel::TZELChoiceCriteria *TownChoice = nullptr;
    zel::TLabel *AmountLabel = nullptr;
    zel::TZELNumberBetweenPanel *AmountPanel = nullptr;
    zel::TButton *SearchButton = nullptr;
    zel::TButton *ApplyButton = nullptr;
    zel::TButton *NewOrderButton = nullptr;
    zel::TLabel *CriteriaLabel = nullptr;
    zel::TDBGrid *Grid = nullptr;
    zel::TDBNavigator *Navigator = nullptr;
    zel::TZELClientDataSet *Orders = nullptr;
    zel::TDataSource *OrdersSource = nullptr;
    zel::TIBDatabase *Database = nullptr;
    zel::TIBTransaction *Transaction = nullptr;
    zel::TIBQuery *Query = nullptr;
    zel::TDataSetProvider *Provider = nullptr;
    zel::KQTextFile *Log = nullptr;

public slots:
    void FormCreate(zel::TObject *Sender);
    void SearchButtonClick(zel::TObject *Sender);
    void ApplyButtonClick(zel::TObject *Sender);
    void NewOrderButtonClick(zel::TObject *Sender);
    void GridDblClick(zel::TObject *Sender);

protected:
    // Enter on an order of the grid opens it, as a double click does.
    bool WidgetEvent(QObject *watched, QEvent *event) override;

private:
    // The criteria in the order of their conditions and descriptions.
    QList<zel::IZELCriteria *> Criteria() const;
    // The town choice offers the towns where customers live.
    void FillTowns();
    // Writes the pending changes; returns how many records failed.
    int ApplyChanges();
    // The grid shows the first orders at once; the others are read a packet per turn of the
    // event loop, so that the window answers meanwhile.
    void ReadOrdersLater();
    void ReadMoreOrders(int search);
    // The criteria of the search in the label, with what came of them.
    void ShowCriteria(const QString &outcome);
    void WriteLog(const QString &text);

    // The search being read: its number, criteria and time.
    int search_ = 0;
    bool reading_ = false;
    QString searchCriteria_;
    QElapsedTimer searchTimer_;
};

extern TSearchForm *SearchForm;
