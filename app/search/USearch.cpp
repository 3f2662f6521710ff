/*
 * Searches the orders of a database and takes corrections to them. OpenDatabase connects, fills a
 * database without orders with samples and loads the town list, which has to happen before a
 * search. SearchButtonClick turns the criteria into one SELECT, opens it in Orders and lets
 * ReadMoreOrders fetch the rest through zero-delay timers until CompleteSearch shows and logs the
 * count. reading_ and search_ tie these steps together: the first says whether a search is
 * unfinished, the second voids queued reads of an earlier one. Pending corrections are written
 * before a new search or an order form.
 */
#include "USearch.h"

#include "SampleDatabase.h"

#include <zel/criteria/ZELCriteriaSQLSyntax.h>
#include <zel/platform/core/DateTime.h>
#include <zel/platform/core/Exceptions.h>

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLocale>
#include <QTimer>
#include <QWidget>
#include <memory>

using namespace zel;

TSearchForm *SearchForm = nullptr;

namespace {

// The condition that always holds keeps the statement valid when no criterion adds a clause of its
// own.
const QString baseSQL = QStringLiteral(
    "select O.ID, O.NUMERO, C.NOM || ' ' || C.PRENOM as CLIENT, C.VILLE, O.DATE_COMMANDE, "
    "O.MONTANT, O.LIVREE from COMMANDES O join CLIENTS C on C.ID = O.CLIENT_ID where 1=1");
// The key breaks ties between orders of the same date, so that repeated searches list them alike.
const QString orderBy = QStringLiteral(" order by O.DATE_COMMANDE, O.ID");

// Firebird's embedded engine keeps its lock files in FIREBIRD_LOCK; the default directory
// belongs to the firebird user, whom a desktop user is not.
void ensureEmbeddedLockDirectory()
{
    if (!qEnvironmentVariableIsEmpty("FIREBIRD_LOCK"))
        return;
    // The hashed user name gives the users of a shared temporary directory separate lock
    // directories.
    const QString directory = QDir::tempPath() + QStringLiteral("/zel-firebird-lock-") +
                              QString::number(qHash(qEnvironmentVariable("USER")));
    if (!QDir().mkpath(directory))
        throw Exception(
            QStringLiteral("Cannot create the Firebird lock directory %1").arg(directory));
    qputenv("FIREBIRD_LOCK", QFile::encodeName(directory));
}

} // namespace

TSearchForm::TSearchForm(TComponent *AOwner)
    : TForm(AOwner)
{}

void TSearchForm::FormCreate(TObject *)
{
    Orders->SetDataSetProvider(Provider);
    Orders->SetSourceIBDataSet(Query);
    Orders->SetCommitEachAction(true);
    // The hook reaches only the references set by now.
    Orders->SetIdKeyOnly(true);
    Grid->Widget()->installEventFilter(this);
    const TDateTime today = Date();
    // The period covers today and the 90 days before it: on 31 March of a common year it starts on
    // 31 December.
    DatePanel->EditDebut()->SetDate(today - 90);
    DatePanel->EditFin()->SetDate(today);
}

void TSearchForm::OpenDatabase(const TSearchConnection &connection)
{
    const bool sqlite = connection.driver == QLatin1String("QSQLITE");
    const bool localFile = !connection.IsServer();
    // Must be worked out before anything makes the file: it later decides between creating and
    // opening, and whether a failed fill may delete the file. It stays false for a server.
    const bool created = localFile && !QFileInfo::exists(connection.databaseName);
    if (created)
        QDir().mkpath(QFileInfo(connection.databaseName).absolutePath());
    // A new Firebird file is made here, before the connection, whereas a new SQLite file is made
    // through Database below. An existing Firebird file needs the lock directory too.
    if (!sqlite && localFile) {
        ensureEmbeddedLockDirectory();
        if (created)
            SampleDatabase::CreateFirebirdFile(connection.databaseName, connection.user);
    }
    Database->SetDriverName(connection.driver);
    Database->SetDatabaseName(connection.databaseName);
    // Otherwise a second call would keep the user and password of the first.
    Database->Params()->Clear();
    if (!connection.user.isEmpty())
        Database->Params()->Add(QStringLiteral("user_name=") + connection.user);
    if (!connection.password.isEmpty())
        Database->Params()->Add(QStringLiteral("password=") + connection.password);
    if (sqlite && created)
        Database->CreateDatabase();
    else
        Database->Open();
    // Dates, capitals and text matching are written for the database connected to.
    ZELSetCriteriaSQLSyntax(this, *Database);
    // Also true of a database that existed already but holds no orders; that one is filled too,
    // but not deleted on failure.
    if (!SampleDatabase::HasOrders(Database->Connection())) {
        try {
            QSqlDatabase sql = Database->Connection();
            SampleDatabase::Fill(sql, SampleDatabase::DefaultOrderCount, QDate::currentDate());
        } catch (...) {
            // Half a sample would pass for a whole one at the next start.
            if (created) {
                // Closed first, since some platforms refuse to delete an open file.
                Database->Close();
                QFile::remove(connection.databaseName);
            }
            throw;
        }
        WriteLog(QStringLiteral("Base d'exemple créée : %1 commandes")
                     .arg(SampleDatabase::DefaultOrderCount));
    }
    SampleDatabase::PrepareOrderEntry(*Database);
    // Comes last so that the list includes the towns the sample has just added.
    FillTowns();
}

void TSearchForm::FillTowns()
{
    TIBQuery towns(nullptr);
    towns.SetDatabase(Database);
    towns.SetTransaction(Transaction);
    towns.SQL()->SetText(QStringLiteral("select distinct VILLE from CLIENTS order by VILLE"));
    TownChoice->FillItems(&towns, QStringLiteral("VILLE"), QStringLiteral("VILLE"));
    towns.Close();
    // Ends the transaction that reading the towns may have started, so that it does not stay open
    // behind the form.
    if (Transaction->Active())
        Transaction->Commit();
}

QList<IZELCriteria *> TSearchForm::Criteria() const
{
    return {DatePanel, NameCriteria, TownChoice, AmountPanel, DeliveredCheckBox};
}

void TSearchForm::SetLogFileName(const QString &fileName)
{
    QDir().mkpath(QFileInfo(fileName).absolutePath());
    Log->SetpathFileName(fileName);
}

QString TSearchForm::SearchSQL()
{
    QString sql = baseSQL;
    // Each criterion extends the statement in place; the ordering can only follow the last of
    // them.
    for (IZELCriteria *criteria : Criteria())
        criteria->AddSQLClause(sql);
    return sql + orderBy;
}

QString TSearchForm::CriteriaText()
{
    QStringList parts;
    for (IZELCriteria *criteria : Criteria()) {
        const QString text = criteria->GetCriteriaText(QString());
        if (!text.isEmpty())
            parts << text;
    }
    return parts.join(QStringLiteral(", "));
}

void TSearchForm::SearchButtonClick(TObject *)
{
    // The search before is logged whole before this one replaces it.
    CompleteSearch();
    // Corrections not written yet would be lost with the rows they belong to.
    if (Orders->Active()) {
        // Ends an edit still under way, so that ChangeCount takes it into account.
        Orders->CheckBrowseMode();
        if (Orders->ChangeCount() > 0)
            ApplyChanges();
    }
    // Kept from the moment of the search: the label and the log then describe it even if the
    // criteria are altered while rows are still being read.
    searchCriteria_ = CriteriaText();
    searchTimer_.start();
    ++search_;
    Orders->OpenSQL(SearchSQL());
    // Set only after the opening worked, so a statement that fails leaves no search marked as
    // unfinished.
    reading_ = true;
    if (Orders->AllRowsRead()) {
        CompleteSearch();
        return;
    }
    ShowCriteria(QStringLiteral("lecture des commandes…"));
    ReadOrdersLater();
}

void TSearchForm::ShowCriteria(const QString &outcome)
{
    CriteriaLabel->SetCaption(
        (searchCriteria_.isEmpty() ? QStringLiteral("Toutes les commandes") : searchCriteria_) +
        QStringLiteral(" : ") + outcome);
}

void TSearchForm::ReadOrdersLater()
{
    // The number is captured by value to recognise a stale call, and passing the form as context
    // cancels the call if the form is destroyed first.
    QTimer::singleShot(0, this,
                       [this, search = search_] { Guard([&] { ReadMoreOrders(search); }); });
}

void TSearchForm::ReadMoreOrders(int search)
{
    // The call is stale when a newer search has started or CompleteSearch has already read the
    // rest.
    if (search != search_ || !reading_)
        return;
    if (!Orders->Active()) {
        reading_ = false;
        return;
    }
    try {
        Orders->ReadMoreRows();
    } catch (...) {
        // Without this a failed read would leave SearchComplete false for good.
        reading_ = false;
        throw;
    }
    if (Orders->AllRowsRead())
        CompleteSearch();
    else
        ReadOrdersLater();
}

void TSearchForm::CompleteSearch()
{
    // Makes the call harmless when nothing is being read, so callers need no test and a search is
    // logged once.
    if (!reading_)
        return;
    // Cleared before the loop, so that an exception from a read does not leave the search pending.
    reading_ = false;
    while (Orders->Active() && !Orders->AllRowsRead())
        Orders->ReadMoreRows();
    const int rows = Orders->RecordCount();
    ShowCriteria(QStringLiteral("%1 commande(s)").arg(rows));
    WriteLog(QStringLiteral("Recherche\t%1\t%2 ligne(s)\t%3 ms")
                 .arg(searchCriteria_)
                 .arg(rows)
                 .arg(searchTimer_.elapsed()));
}

void TSearchForm::ApplyButtonClick(TObject *)
{
    if (!Orders->Active())
        return;
    Orders->CheckBrowseMode();
    CompleteSearch();
    ApplyChanges();
}

int TSearchForm::ApplyChanges()
{
    // Counted before the write, because changes that were applied no longer count as pending.
    const int changes = Orders->ChangeCount();
    QElapsedTimer timer;
    timer.start();
    // -1 sets no limit on errors: a record that fails does not stop the others.
    const int failed = Orders->ApplyUpdates(-1);
    WriteLog(QStringLiteral("Enregistrement\t%1 modification(s)\t%2 erreur(s)\t%3 ms")
                 .arg(changes)
                 .arg(failed)
                 .arg(timer.elapsed()));
    return failed;
}

TOrderForm *TSearchForm::OrderForm(qint64 orderId)
{
    CompleteSearch();
    if (Orders->Active()) {
        Orders->CheckBrowseMode();
        if (Orders->ChangeCount() > 0)
            ApplyChanges();
    }
    // Frees the form if OpenOrder raises; release then hands it to the caller.
    std::unique_ptr<TOrderForm> form(TComponent::Create<TOrderForm>(this));
    form->OpenOrder(Database, orderId);
    return form.release();
}

void TSearchForm::EditOrder(qint64 orderId)
{
    const std::unique_ptr<TOrderForm> form(OrderForm(orderId));
    if (form->ShowModal() != mrOk)
        return;
    WriteLog(QStringLiteral("Commande enregistrée\t%1").arg(form->OrderNUMERO->AsString()));
    // A new order can be entered before any search, when there is nothing to refresh.
    if (Orders->Active())
        Orders->Refresh();
}

void TSearchForm::NewOrderButtonClick(TObject *)
{
    EditOrder(0);
}

void TSearchForm::GridDblClick(TObject *)
{
    if (Orders->Active() && !Orders->IsEmpty())
        EditOrder(Orders->FieldByName(QStringLiteral("ID"))->AsLargeInt());
}

bool TSearchForm::WidgetEvent(QObject *watched, QEvent *event)
{
    // An editor of the grid passes on the Enter that ends it: only the grid's own opens the order.
    if (Grid != nullptr && watched == Grid->Widget() && Grid->Widget()->hasFocus() &&
        event->type() == QEvent::KeyPress && Orders->State() == dsBrowse) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Qt reports the main Enter key and the keypad's as different keys.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            GridDblClick(Grid);
            return true;
        }
    }
    return TForm::WidgetEvent(watched, event);
}

void TSearchForm::WriteLog(const QString &text)
{
    Log->WriteText(QDateTime::currentDateTime().toString(Qt::ISODate) + u'\t' + text, true);
}
