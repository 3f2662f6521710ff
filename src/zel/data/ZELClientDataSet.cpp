/*
 * Runs the caller's SQL texts through a client dataset and ties each run to a transaction of the
 * source dataset. ExecuteSQL and OpenSQL hand their work to Bracket, which gets a running
 * transaction from BeforeAction, does the work and commits. When rows are still to be fetched, the
 * commit passes to ReadingEnded, with readingTransaction_ as the link between the two. SetActive
 * and Execute called directly start no transaction here.
 */
#include <zel/data/ZELClientDataSet.h>

#include <zel/platform/core/ClassRegistry.h>
#include <zel/platform/core/TRollbackGuard.h>
#include <zel/platform/db/ReconcileErrorDialog.h>
#include <zel/platform/db/TDataSetProvider.h>
#include <zel/platform/db/TField.h>
#include <zel/platform/db/TIBCustomDataSet.h>
#include <zel/platform/db/TIBTransaction.h>

namespace zel {

namespace {

[[maybe_unused]] const bool registered = (RegisterClass<TZELClientDataSet>(), true);

void MarkIdAsKey(TDataSet *dataSet)
{
    if (dataSet == nullptr)
        return;
    // This replaces the flags of ID rather than adding to them; the other fields keep theirs. A
    // dataset without such a field is left alone.
    if (TField *id = dataSet->FindField(QStringLiteral("ID")))
        id->SetProviderFlags(pfInKey);
}

} // namespace

TZELClientDataSet::TZELClientDataSet(TComponent *AOwner)
    : TClientDataSet(AOwner)
{
    if (!OnReconcileError)
        OnReconcileError = [this](TCustomClientDataSet *DataSet, EReconcileError &E,
                                  TUpdateKind UpdateKind, TReconcileAction &Action) {
            ReconcileErrorHandler(DataSet, E, UpdateKind, Action);
        };
}

TZELClientDataSet::~TZELClientDataSet() = default;

void TZELClientDataSet::SetActive(bool value)
{
    // The provider must be in place before the base class opens, since the rows come through it.
    // Closing does not touch it.
    if (value && dataSetProvider_ != nullptr)
        SetProvider(dataSetProvider_);
    TClientDataSet::SetActive(value);
}

void TZELClientDataSet::Execute()
{
    if (dataSetProvider_ != nullptr)
        SetProvider(dataSetProvider_);
    TClientDataSet::Execute();
}

TIBTransaction *TZELClientDataSet::BeforeAction()
{
    if (sourceIBDataSet_ == nullptr)
        return nullptr;
    TIBTransaction *transaction = sourceIBDataSet_->Transaction();
    if (transaction == nullptr)
        throw EDatabaseError(QStringLiteral("%1: the source dataset %2 has no transaction")
                                 .arg(Name(), sourceIBDataSet_->Name()));
    // Ending the old transaction gives the action a fresh one. It also commits whatever other code
    // left pending in the same transaction.
    if (commitEachAction_ && transaction->Active())
        transaction->Commit();
    if (!transaction->Active())
        transaction->StartTransaction();
    return transaction;
}

void TZELClientDataSet::Bracket(const std::function<void()> &action)
{
    // Held in a QPointer because the action may run handlers that destroy the transaction; later
    // uses check for null. If BeforeAction throws, the guard does not exist yet and nothing is
    // rolled back.
    const QPointer<TIBTransaction> transaction = BeforeAction();
    // With CommitEachAction the transaction holds this action alone, so a failed action leaves
    // nothing to keep: rolling it back releases the locks and the snapshot it holds at once.
    // Without it, the transaction carries other work and stays for its owner to end.
    TRollbackGuard undo([transaction, owned = commitEachAction_] {
        if (owned && transaction != nullptr && transaction->Active())
            transaction->Rollback();
    });
    action();
    if (transaction != nullptr && commitEachAction_) {
        // Committing with rows unread would close the cursor they come from, so the transaction is
        // kept for ReadingEnded.
        if (AllRowsRead())
            transaction->Commit();
        else
            readingTransaction_ = transaction;
    }
    // Disarmed last, so that a commit that throws still leads to the rollback.
    undo.Commit();
}

void TZELClientDataSet::ReadingEnded(TReadEnd how)
{
    // Cleared before the transaction is ended, so a further call, even one set off by the Commit
    // or Rollback below, finds null and does nothing.
    const QPointer<TIBTransaction> transaction = std::exchange(readingTransaction_, nullptr);
    // When the transaction is already ending by other means, it must not be ended a second time.
    if (transaction == nullptr || !transaction->Active() || how == TReadEnd::TransactionEnding)
        return;
    if (how == TReadEnd::Failed)
        transaction->Rollback();
    else
        transaction->Commit();
}

void TZELClientDataSet::ExecuteSQL(const QString &SQL)
{
    Bracket([&] {
        ResetView();
        SetCommandText(SQL);
        Execute();
    });
}

void TZELClientDataSet::OpenSQL(const QString &SQL)
{
    Bracket([&] {
        ResetView();
        SetCommandText(SQL);
        SetActive(true);
    });
}

QVariant TZELClientDataSet::GetSQLValue(const QString &SQL)
{
    // The dataset stays open on this query afterwards. If rows remain unread, its transaction also
    // runs on until they are read or the dataset closes.
    OpenSQL(SQL);
    if (RecordCount() > 0)
        return Fields()[0]->Value();
    return {};
}

void TZELClientDataSet::ResetView()
{
    // A filter or index left from the last query could name fields that the next one lacks.
    SetActive(false);
    SetFilter(QString());
    SetFiltered(false);
    IndexDefs()->Clear();
    SetIndexName(QString());
}

void TZELClientDataSet::SetText(const QString &Text)
{
    // Unlike OpenSQL, this keeps the filter and the indexes and touches no transaction.
    SetActive(false);
    SetCommandText(Text);
}

QString TZELClientDataSet::GetText() const
{
    return CommandText();
}

TZELClientDataSet *TZELClientDataSet::GetDataSet()
{
    return this;
}

TDataSetProvider *TZELClientDataSet::DataSetProvider() const
{
    return dataSetProvider_;
}

void TZELClientDataSet::SetDataSetProvider(TDataSetProvider *provider)
{
    dataSetProvider_ = provider;
}

TDataSet *TZELClientDataSet::SourceDataSet() const
{
    return sourceDataSet_;
}

void TZELClientDataSet::SetSourceDataSet(TDataSet *dataSet)
{
    sourceDataSet_ = dataSet;
}

TIBCustomDataSet *TZELClientDataSet::SourceIBDataSet() const
{
    return sourceIBDataSet_;
}

void TZELClientDataSet::SetSourceIBDataSet(TIBCustomDataSet *dataSet)
{
    sourceIBDataSet_ = dataSet;
}

void TZELClientDataSet::SetIdKeyOnly(bool value)
{
    idKeyOnly_ = value;
    if (!value)
        return;
    if (dataSetProvider_ != nullptr)
        dataSetProvider_->SetUpdateMode(upWhereKeyOnly);
    // With both sources set, only the InterBase one is hooked, yet its opening marks the ID of
    // both.
    TDataSet *hooked = sourceIBDataSet_.data();
    if (hooked == nullptr)
        hooked = sourceDataSet_;
    if (hooked == nullptr)
        return;
    // The hook may outlive this dataset; then it does nothing.
    hooked->AfterOpen = [self = QPointer<TZELClientDataSet>(this)](TDataSet *DataSet) {
        if (self != nullptr)
            self->SourceAfterOpen(DataSet);
    };
}

void TZELClientDataSet::SourceAfterOpen(TDataSet *)
{
    MarkIdAsKey(sourceIBDataSet_);
    MarkIdAsKey(sourceDataSet_);
}

void TZELClientDataSet::ReconcileErrorHandler(TCustomClientDataSet *DataSet, EReconcileError &E,
                                              TUpdateKind UpdateKind, TReconcileAction &Action)
{
    // The message is kept even when the dialog is off; Action then stays as the caller set it.
    lastReconcileError_ = E.Message();
    if (defaultReconcileError_)
        Action = HandleReconcileError(DataSet, UpdateKind, E);
}

} // namespace zel
