/*
 * Holds the records of a dataset in memory, logs the changes made to them and sends them to a
 * provider as a delta. Opening fetches the first packet; later rows come from rest_ on demand. The
 * record hooks save a row's original values before its first change, and ApplyUpdates, RevertRow
 * and Reconcile work from that log. Deleted rows are only hidden, so the row numbers used as keys
 * stay valid. A master link limits the view to a range of detail records, and ApplyUpdates then
 * sends master and details together.
 */
#include <zel/platform/db/TCustomClientDataSet.h>

#include <zel/platform/db/FieldValue.h>
#include <zel/platform/db/TCustomProvider.h>
#include <zel/platform/db/TDataSource.h>
#include <zel/platform/db/TLocalAppServer.h>
#include <zel/platform/db/private/TRecordCursor.h>

#include <zel/platform/core/TRollbackGuard.h>

#include <QRegularExpression>
#include <QScopedValueRollback>
#include <algorithm>
#include <unordered_set>

namespace zel {

TCustomClientDataSet::TCustomClientDataSet(TComponent *AOwner)
    : TDataSet(AOwner)
    , aggregates_(this)
{
    masterLink_.OnMasterChange = [this] { MasterChanged(); };
    masterLink_.OnMasterFieldChange = [this] { MasterFieldChanged(); };
}

TCustomClientDataSet::~TCustomClientDataSet()
{
    // The link must not call back into a dataset half gone.
    masterLink_.OnMasterChange = nullptr;
    masterLink_.OnMasterFieldChange = nullptr;
}

void TCustomClientDataSet::SetCommandText(const QString &text)
{
    commandText_ = text;
    params_.UpdateFromSQL(text);
}

void TCustomClientDataSet::SetProviderName(const QString &name)
{
    if (name == providerName_)
        return;
    providerName_ = name;
    // Drops the server in use, even one given by SetProvider, so that the next CheckedAppServer
    // call looks up the new name. Setting the same name again keeps it.
    appServer_.reset();
}

void TCustomClientDataSet::SetProvider(TComponent *provider)
{
    auto *customProvider = qobject_cast<TCustomProvider *>(provider);
    if (customProvider == nullptr)
        DatabaseError(QStringLiteral("%1 is not a provider")
                          .arg(provider == nullptr ? QStringLiteral("nil") : provider->Name()));
    appServer_ = std::make_unique<TLocalAppServer>(customProvider);
}

// A server that is already set wins; otherwise the provider is sought by name among the owner's
// components and kept for later calls. A dataset without an owner can therefore not use
// ProviderName.
IAppServer &TCustomClientDataSet::CheckedAppServer()
{
    if (appServer_)
        return *appServer_;
    if (!providerName_.isEmpty()) {
        TComponent *found = Owner() != nullptr ? Owner()->FindComponent(providerName_) : nullptr;
        auto *provider = qobject_cast<TCustomProvider *>(found);
        if (provider == nullptr)
            DatabaseError(QStringLiteral("Provider '%1' not found").arg(providerName_));
        appServer_ = std::make_unique<TLocalAppServer>(provider);
        return *appServer_;
    }
    DatabaseError(QStringLiteral("Missing data provider or data packet"));
}

void TCustomClientDataSet::SetPacketRecords(int value)
{
    if (value < -1 || value == 0)
        DatabaseError(QStringLiteral(
            "PacketRecords must be -1 (all records) or a number of records above 0"));
    packetRecords_ = value;
}

void TCustomClientDataSet::InternalOpen()
{
    TDataPacket packet = CheckedAppServer().AS_GetRecords(commandText_, params_, Packet());
    // Has the same columns as the records, since originals are copied and compared column by
    // column.
    originals_ = TRecordStore(packet.FieldDefs);
    SetData(packet.FieldDefs, std::move(packet.Records));
    RegisterWithMaster();
    // False when the link has no master record to follow; InRange then rejects every row.
    rangeOpen_ = MasterValues(rangeColumns_, rangeValues_);
    rest_ = std::move(packet.Rest);
    if (rest_ == nullptr)
        return;
    rest_->OnInterrupt = [this] {
        // While the rest is read from here, EndReading reports TransactionEnding whatever the
        // reason it was given.
        const QScopedValueRollback<bool> interrupted(interrupted_, true);
        ReadAllRows();
    };
}

void TCustomClientDataSet::InternalClose()
{
    originals_ = TRecordStore();
    changes_.clear();
    // Rows not yet fetched are given up along with the reader.
    if (rest_ != nullptr)
        EndReading(TReadEnd::Done);
}

bool TCustomClientDataSet::RowsPending() const
{
    return rest_ != nullptr;
}

TRowCount TCustomClientDataSet::Packet() const
{
    return packetRecords_ < 0 ? TRowCount::All() : TRowCount::Rows(packetRecords_);
}

// Needs a reader in rest_, so RowsPending must be true. Returns the number of rows that the reader
// added.
qsizetype TCustomClientDataSet::ReadPendingRows(TRowCount count)
{
    qsizetype read = 0;
    try {
        read = rest_->Read(Records(), count.InPacketsOf(Packet()));
    } catch (...) {
        // After a failure the reader is dropped, so no later call tries to read on from it.
        EndReading(TReadEnd::Failed);
        throw;
    }
    // Later rows may have widened a column, which the original values follow.
    for (int i = 0; i < originals_.ColumnCount(); ++i)
        if (originals_.Column(i).Type() != Records().Column(i).Type())
            originals_.Column(i).Retype(Records().Column(i).Type());
    if (rest_->AtEnd())
        EndReading(TReadEnd::Done);
    return read;
}

void TCustomClientDataSet::EndReading(TReadEnd how)
{
    // The reader goes first, so RowsPending is already false when ReadingEnded runs.
    rest_.reset();
    ReadingEnded(interrupted_ ? TReadEnd::TransactionEnding : how);
}

void TCustomClientDataSet::Execute()
{
    CheckedAppServer().AS_Execute(commandText_, params_);
}

// Turns lists separated by semicolons into sort keys. Fields "NAME; CITY" with descFields "city"
// give NAME ascending and CITY descending, while ixDescending turns all of them round. Spaces
// around names and empty parts are ignored.
std::vector<TDataSet::TSortKey> TCustomClientDataSet::KeysOf(const QString &fields,
                                                             const QString &descFields,
                                                             TIndexOptions options) const
{
    const QStringList descending = descFields.split(u';', Qt::SkipEmptyParts);
    std::vector<TSortKey> keys;
    for (const QString &part : fields.split(u';', Qt::SkipEmptyParts)) {
        const QString name = part.trimmed();
        if (name.isEmpty())
            continue;
        bool desc = options.testFlag(ixDescending);
        for (const QString &d : descending)
            desc = desc || d.trimmed().compare(name, Qt::CaseInsensitive) == 0;
        const TField *field = FieldByName(name);
        if (field->Calculated())
            DatabaseError(QStringLiteral("The calculated field '%1' cannot order the records")
                              .arg(field->FieldName()));
        // Field numbers start at 1, store columns at 0.
        keys.push_back(TSortKey{field->FieldNo() - 1, desc, options.testFlag(ixCaseInsensitive)});
    }
    return keys;
}

// IndexFieldNames comes before IndexName; with neither set there are no keys.
std::vector<TDataSet::TSortKey> TCustomClientDataSet::SortKeys() const
{
    if (!indexFieldNames_.isEmpty())
        return KeysOf(indexFieldNames_, QString(), {});
    if (indexName_.isEmpty())
        return {};
    const TIndexDef *def = indexDefs_.Find(indexName_);
    if (def == nullptr)
        DatabaseError(QStringLiteral("Index '%1' not found").arg(indexName_));
    return KeysOf(def->Fields(), def->DescFields(), def->Options());
}

void TCustomClientDataSet::ChangeIndex(const QString &name, const QString &fieldNames)
{
    if (Active())
        CheckBrowseMode();
    // Each of the two setters clears the other's name, so both are remembered and put back
    // together if the view cannot be rebuilt.
    const QString oldName = indexName_;
    const QString oldFieldNames = indexFieldNames_;
    indexName_ = name;
    indexFieldNames_ = fieldNames;
    if (!Active())
        return;
    try {
        RefreshView();
    } catch (...) {
        indexName_ = oldName;
        indexFieldNames_ = oldFieldNames;
        throw;
    }
    // The index may name other detail fields.
    MasterChanged();
}

void TCustomClientDataSet::SetIndexName(const QString &name)
{
    if (name != indexName_)
        ChangeIndex(name, QString());
}

void TCustomClientDataSet::SetIndexFieldNames(const QString &names)
{
    if (names != indexFieldNames_)
        ChangeIndex(QString(), names);
}

// Must run before the values change, as it saves the row for its original. Just the first change
// is logged: a later edit keeps the first original, and an inserted row stays an insert.
void TCustomClientDataSet::RecordChanging(qsizetype row)
{
    if (changes_.count(row) == 0)
        changes_.emplace(
            row, TChangeEntry{ukModify, originals_.AppendCopy(Records(), row), nextChange_++});
}

void TCustomClientDataSet::RecordPosted(qsizetype row, bool inserted)
{
    // An insert has no original, hence -1. A posted edit needs nothing here, since RecordChanging
    // has logged it.
    if (inserted)
        changes_.emplace(row, TChangeEntry{ukInsert, -1, nextChange_++});
}

void TCustomClientDataSet::RecordDeleting(qsizetype row)
{
    // An untouched row is logged with its original. A row inserted since the last apply simply
    // leaves the log, because the database never had it. An edited row becomes a delete and keeps
    // the original and place in the order that it had.
    const auto found = changes_.find(row);
    if (found == changes_.end())
        changes_.emplace(
            row, TChangeEntry{ukDelete, originals_.AppendCopy(Records(), row), nextChange_++});
    else if (found->second.kind == ukInsert)
        changes_.erase(found);
    else
        found->second.kind = ukDelete;
    HideRow(row);
}

void TCustomClientDataSet::RevertRow(qsizetype row)
{
    const auto found = changes_.find(row);
    if (found == changes_.end())
        return;
    // Copied because the erase below makes the iterator invalid.
    const TChangeEntry entry = found->second;
    changes_.erase(found);
    if (entry.kind == ukInsert) {
        // The row keeps its place in the store, so the numbers of other rows do not shift.
        HideRow(row);
        return;
    }
    Records().CopyRow(originals_, entry.original, row);
    // A deleted row was hidden when it was logged, so restoring its values alone would not bring
    // it back.
    if (entry.kind == ukDelete)
        ShowRow(row);
}

void TCustomClientDataSet::RevertRecord()
{
    CheckActive();
    Cancel();
    const qsizetype row = CurrentRow();
    if (row < 0)
        return;
    RevertRow(row);
    RefreshView();
}

void TCustomClientDataSet::CancelUpdates()
{
    if (!Active())
        return;
    Cancel();
    // RevertRow erases from changes_, so the rows are collected before the loop that reverts them.
    std::vector<qsizetype> rows;
    rows.reserve(changes_.size());
    for (const auto &change : changes_)
        rows.push_back(change.first);
    for (qsizetype row : rows)
        RevertRow(row);
    // No log entry points into the originals any more, so the store can start empty.
    originals_ = TRecordStore(CurrentFieldDefs());
    RefreshView();
}

// Accepts the current values as the unchanged state without sending them. Deleted rows stay hidden
// and can no longer be reverted.
void TCustomClientDataSet::MergeChangeLog()
{
    CheckBrowseMode();
    changes_.clear();
    originals_ = TRecordStore(CurrentFieldDefs());
}

// Lists the changes by when they were first logged, not by row: if row 7 was edited before row 2,
// row 7 comes first. A row edited and later deleted keeps the place of its edit.
std::vector<TDelta::TChange> TCustomClientDataSet::OrderedChanges() const
{
    std::vector<std::pair<quint64, TDelta::TChange>> ordered;
    ordered.reserve(changes_.size());
    for (const auto &[row, entry] : changes_)
        ordered.push_back({entry.order, TDelta::TChange{entry.kind, row, entry.original}});
    std::sort(ordered.begin(), ordered.end(),
              [](const auto &a, const auto &b) { return a.first < b.first; });
    std::vector<TDelta::TChange> list;
    list.reserve(ordered.size());
    for (const auto &item : ordered)
        list.push_back(item.second);
    return list;
}

// Returns the number of errors. Active details are sent along even when this dataset itself has no
// changes.
int TCustomClientDataSet::ApplyUpdates(int MaxErrors)
{
    const std::vector<TCustomClientDataSet *> tree = DetailTree();
    // The provider writes in the transaction that the rows are read in: it ends them first.
    for (TCustomClientDataSet *dataSet : tree) {
        dataSet->CheckBrowseMode();
        dataSet->ReadAllRows();
    }
    if (tree.size() > 1)
        return ApplyWithDetails(tree, MaxErrors);
    if (changes_.empty())
        return 0;
    const TDelta delta(CurrentFieldDefs(), Records(), originals_, OrderedChanges());
    const TUpdateResult result = CheckedAppServer().AS_ApplyUpdates(delta, MaxErrors);
    Reconcile(delta, result);
    return int(result.Errors.size());
}

std::vector<TCustomClientDataSet *> TCustomClientDataSet::DetailTree()
{
    CheckActive();
    std::vector<TCustomClientDataSet *> tree;
    AddToTree(tree);
    return tree;
}

void TCustomClientDataSet::AddToTree(std::vector<TCustomClientDataSet *> &tree)
{
    tree.push_back(this);
    // A registered detail may have been destroyed, closed or linked to another master since, so
    // each is checked again. The search in the tree also ends the recursion when masters form a
    // circle. A dataset comes before its details.
    for (const QPointer<TCustomClientDataSet> &detail : details_)
        if (detail != nullptr && detail->Active() && detail->MasterDataSet() == this &&
            std::find(tree.begin(), tree.end(), detail.data()) == tree.end())
            detail->AddToTree(tree);
}

int TCustomClientDataSet::ApplyWithDetails(const std::vector<TCustomClientDataSet *> &tree,
                                           int MaxErrors)
{
    size_t total = 0;
    for (TCustomClientDataSet *dataSet : tree)
        total += dataSet->changes_.size();
    if (total == 0)
        return 0;
    std::vector<TDelta> deltas;
    deltas.reserve(tree.size());
    for (TCustomClientDataSet *dataSet : tree)
        deltas.emplace_back(dataSet->CurrentFieldDefs(), dataSet->Records(), dataSet->originals_,
                            dataSet->OrderedChanges());
    // Which changes of which dataset, in the order that keeps a foreign key from a detail to its
    // master: details' deletes, theirs first; the master's changes as they were made; details'
    // inserts and edits, each after its master's.
    struct TStep
    {
        size_t dataSet;
        std::vector<int> changes;
    };
    std::vector<TStep> steps;
    // Collects the changes of one dataset whose kind passes keep, as indexes into its delta, and
    // adds no step when there are none. For datasets 0, 1 and 2, each the master of the next, the
    // steps are: deletes of 2, deletes of 1, everything of 0, then the other changes of 1 and of
    // 2.
    const auto stepOf = [&](size_t index, auto keep) {
        TStep step{index, {}};
        for (int i = 0; i < deltas[index].Count(); ++i)
            if (keep(deltas[index].Change(i).Kind))
                step.changes.push_back(i);
        if (!step.changes.empty())
            steps.push_back(std::move(step));
    };
    for (size_t index = tree.size() - 1; index > 0; --index)
        stepOf(index, [](TUpdateKind kind) { return kind == ukDelete; });
    stepOf(0, [](TUpdateKind) { return true; });
    for (size_t index = 1; index < tree.size(); ++index)
        stepOf(index, [](TUpdateKind kind) { return kind != ukDelete; });

    IAppServer &server = CheckedAppServer();
    std::vector<TUpdateResult> results(tree.size());
    int errors = 0;
    server.AS_StartApplying();
    // Ends the run with false if a step raises. Commit below disarms it, so that AS_EndApplying is
    // not called twice.
    TRollbackGuard undo([&server] { server.AS_EndApplying(false); });
    for (const TStep &step : steps) {
        // Each step gets what is left of the error allowance: with MaxErrors 5 and 2 errors so
        // far, 3. A negative limit is passed on as -1 and never stops the loop.
        std::vector<TUpdateError> failed = tree[step.dataSet]->CheckedAppServer().AS_ApplyChanges(
            deltas[step.dataSet], step.changes, MaxErrors < 0 ? -1 : MaxErrors - errors);
        errors += int(failed.size());
        std::vector<TUpdateError> &kept = results[step.dataSet].Errors;
        kept.insert(kept.end(), std::make_move_iterator(failed.begin()),
                    std::make_move_iterator(failed.end()));
        if (MaxErrors >= 0 && errors > MaxErrors)
            break;
    }
    undo.Commit();
    // One error is enough to end the run with false, even within MaxErrors; the limit decides how
    // long errors go on being collected. Reconcile then keeps the changes of the whole tree in
    // their logs.
    server.AS_EndApplying(errors == 0);
    for (size_t index = 0; index < tree.size(); ++index) {
        results[index].Applied = errors == 0;
        tree[index]->Reconcile(deltas[index], results[index]);
    }
    return errors;
}

void TCustomClientDataSet::Reconcile(const TDelta &delta, const TUpdateResult &result)
{
    if (result.Applied) {
        // Changes without an error are done and leave the log. When the run was not applied, this
        // is skipped and the log stays whole.
        std::unordered_set<int> failed;
        for (const TUpdateError &error : result.Errors)
            failed.insert(error.Change);
        for (int i = 0; i < delta.Count(); ++i)
            if (failed.count(i) == 0)
                changes_.erase(delta.Change(i).Row);
    }
    try {
        for (const TUpdateError &error : result.Errors) {
            const TDelta::TChange &change = delta.Change(error.Change);
            // Without a handler an error leaves its change in the log for the next apply.
            TReconcileAction action = raSkip;
            if (OnReconcileError) {
                // Backs the old, new and current values that the handler can ask for. The
                // corrections it sets are held here by field index until it has chosen an action.
                reconcile_ = std::make_unique<TReconcileState>(
                    TReconcileState{&error, std::vector<QVariant>(size_t(FieldCount())),
                                    std::vector<bool>(size_t(FieldCount()), false)});
                // Makes the failed row the one that field reads refer to while the handler runs,
                // even if it is deleted and hidden.
                SetRowOverride(change.Row);
                EReconcileError e(error.Message, error.ErrorCode);
                OnReconcileError(this, e, change.Kind, action);
                SetRowOverride(-1);
            }
            // The errors that follow are not looked at, and their changes stay logged.
            if (action == raAbort)
                break;
            ApplyAction(action, change.Row, error);
            // Released after ApplyAction, which reads the corrections for raCorrect.
            reconcile_.reset();
        }
    } catch (...) {
        SetRowOverride(-1);
        reconcile_.reset();
        RefreshView();
        throw;
    }
    SetRowOverride(-1);
    reconcile_.reset();
    // Entries still in the log hold indexes into the originals, so that store is emptied only when
    // none is left.
    if (changes_.empty())
        originals_ = TRecordStore(CurrentFieldDefs());
    RefreshView();
}

void TCustomClientDataSet::ApplyAction(TReconcileAction action, qsizetype row,
                                       const TUpdateError &error)
{
    // The handler may have removed the change itself, which leaves nothing to act on.
    const auto found = changes_.find(row);
    if (found == changes_.end())
        return;
    const TChangeEntry entry = found->second;
    switch (action) {
    case raSkip:
    case raAbort:
        break;
    case raCancel:
        RevertRow(row);
        break;
    case raRefresh:
        // If the provider could not tell the database's values, the originals are the best known.
        // If the record is gone there, it goes here too; otherwise its values are taken over and
        // the row is shown again in case it had been deleted.
        if (!error.CurrentKnown) {
            RevertRow(row);
        } else if (!error.RecordFound) {
            changes_.erase(row);
            HideRow(row);
        } else {
            changes_.erase(row);
            for (int i = 0; i < FieldCount(); ++i)
                Records().SetValue(i, row, error.CurrentValues[size_t(i)]);
            ShowRow(row);
        }
        break;
    case raMerge:
        // A merge needs both an original and the database's record, so without them the change
        // stays as it is.
        if (entry.kind == ukInsert || !error.CurrentKnown || !error.RecordFound)
            break;
        for (int i = 0; i < FieldCount(); ++i) {
            const QVariant &current = error.CurrentValues[size_t(i)];
            // A field that was not changed takes the database's value, a changed one keeps its
            // own. With original 5 and database value 8, a record holding 5 becomes 8 and one
            // holding 6 stays 6. The original becomes 8 in both cases, so the next apply starts
            // from what the database holds.
            if (Records().Column(i).SameValue(row, originals_.Column(i), entry.original))
                Records().SetValue(i, row, current);
            originals_.SetValue(i, entry.original, current);
        }
        break;
    case raCorrect:
        // Writes just the fields that the handler set; the change stays logged for the next apply.
        for (int i = 0; i < FieldCount(); ++i)
            if (reconcile_ && reconcile_->corrected[size_t(i)])
                Records().SetValue(i, row, reconcile_->corrections[size_t(i)]);
        break;
    }
}

// The original of a changed or deleted row, Null for an inserted one, and the present value for a
// row without changes.
QVariant TCustomClientDataSet::GetOldValue(int index) const
{
    const qsizetype row = CurrentRow();
    if (row < 0)
        return {};
    const auto found = changes_.find(row);
    if (found == changes_.end())
        return Records().Value(index, row);
    if (found->second.kind == ukInsert)
        return {};
    return originals_.Value(index, found->second.original);
}

QVariant TCustomClientDataSet::GetNewValue(int index) const
{
    if (reconcile_ && reconcile_->corrected[size_t(index)])
        return reconcile_->corrections[size_t(index)];
    return GetFieldValue(index);
}

void TCustomClientDataSet::SetNewValue(int index, const QVariant &value)
{
    if (!reconcile_) {
        TDataSet::SetNewValue(index, value);
        return;
    }
    // During reconciling the value is set aside and the record is left alone, so any action but
    // raCorrect discards it.
    reconcile_->corrections[size_t(index)] = ConvertValue(value, Records().Column(index).Type());
    reconcile_->corrected[size_t(index)] = true;
}

QVariant TCustomClientDataSet::GetCurValue(int index) const
{
    // There is a current value only while an error is being handled and its record was found.
    if (!reconcile_ || !reconcile_->error->RecordFound)
        return {};
    return reconcile_->error->CurrentValues[size_t(index)];
}

QVariant TCustomClientDataSet::AggregateValue(const QString &expression)
{
    static const QRegularExpression pattern(
        QStringLiteral(R"(^\s*(SUM|MIN|MAX|AVG|COUNT)\s*\(\s*(\*|[^()]*?)\s*\)\s*$)"),
        QRegularExpression::CaseInsensitiveOption);
    const auto match = pattern.match(expression);
    if (!match.hasMatch())
        DatabaseError(QStringLiteral("Cannot read the aggregate '%1': expected SUM, MIN, MAX, "
                                     "AVG or COUNT of a field")
                          .arg(expression));
    const QString function = match.captured(1).toUpper();
    // Comes before the rows are listed and the column type is tested, because later rows add to
    // both the list and, by widening, the type.
    ReadAllRows();
    const std::vector<qsizetype> rows = VisibleRows();
    if (match.captured(2) == u'*') {
        if (function != QLatin1String("COUNT"))
            DatabaseError(QStringLiteral("Cannot read the aggregate '%1': only COUNT takes *")
                              .arg(expression));
        // Counts records, whereas COUNT of a field leaves out its nulls.
        return qlonglong(rows.size());
    }
    const TField *field = FieldByName(match.captured(2));
    if (field->Calculated())
        DatabaseError(QStringLiteral("Cannot read the aggregate '%1': field '%2' is calculated")
                          .arg(expression, field->FieldName()));
    const bool summed = function == QLatin1String("SUM") || function == QLatin1String("AVG");
    const TColumn &column = Records().Column(field->FieldNo() - 1);
    if (summed && column.Type() != ftInteger && column.Type() != ftLargeint &&
        column.Type() != ftFloat)
        DatabaseError(QStringLiteral("Cannot read the aggregate '%1': field '%2' is not numeric")
                          .arg(expression, field->FieldName()));
    qlonglong count = 0;
    double sum = 0;
    qsizetype best = -1;
    // Nulls are skipped. For MIN over 4, Null and 2, count ends at 2 and best moves from the row
    // of 4 to the row of 2; equal values keep the earlier row.
    for (qsizetype row : rows) {
        if (column.IsNull(row))
            continue;
        ++count;
        if (summed)
            sum += column.Storage() == TColumn::TStorage::Float ? column.Float(row)
                                                                : double(column.Integer(row));
        const int order = best < 0 ? 0 : column.Compare(row, best, false);
        if (best < 0 || (function == QLatin1String("MIN") && order < 0) ||
            (function == QLatin1String("MAX") && order > 0))
            best = row;
    }
    if (function == QLatin1String("COUNT"))
        return count;
    // With no values at all, SUM, AVG, MIN and MAX are Null, while COUNT has already returned 0.
    if (count == 0)
        return {};
    if (function == QLatin1String("MIN") || function == QLatin1String("MAX"))
        return column.Value(best);
    if (function == QLatin1String("AVG"))
        return sum / double(count);
    // SUM keeps the kind of its column, while AVG of the integers 1 and 2 is 1.5.
    if (column.Type() == ftFloat)
        return sum;
    return qlonglong(sum);
}

TCustomClientDataSet *TCustomClientDataSet::MasterDataSet() const
{
    // Null as well when the master is some other kind of dataset; such a master still sets the
    // range but is not part of the tree that is applied.
    return qobject_cast<TCustomClientDataSet *>(masterLink_.DataSet());
}

// Moves this dataset from the former master's list of details to the present one's, which is where
// DetailTree finds it.
void TCustomClientDataSet::RegisterWithMaster()
{
    TCustomClientDataSet *master = MasterDataSet();
    if (master == registeredMaster_)
        return;
    if (registeredMaster_ != nullptr)
        std::erase(registeredMaster_->details_, QPointer<TCustomClientDataSet>(this));
    registeredMaster_ = master;
    if (master != nullptr)
        master->details_.emplace_back(this);
}

void TCustomClientDataSet::SetMasterSource(TDataSource *source)
{
    if (source != nullptr && source->DataSet() == this)
        DatabaseError(QStringLiteral("A dataset cannot be its own master"));
    masterLink_.SetDataSource(source);
    MasterChanged();
}

void TCustomClientDataSet::SetMasterFields(const QString &fields)
{
    if (fields == masterFields_)
        return;
    masterFields_ = fields;
    MasterChanged();
}

// With a source but no MasterFields, or the reverse, the records are not limited.
bool TCustomClientDataSet::Ranged() const
{
    return MasterSource() != nullptr && !masterFields_.isEmpty();
}

bool TCustomClientDataSet::InRange(qsizetype row) const
{
    if (!rangeOpen_)
        return false;
    for (size_t i = 0; i < rangeColumns_.size(); ++i)
        if (Records().Value(rangeColumns_[i], row) != rangeValues_[i])
            return false;
    return true;
}

// Pairs master fields with detail fields by position and gives the value that each detail column
// must have. MasterFields "ID;YEAR" with IndexFieldNames "ORDER;PERIOD;LINE" ties ORDER to ID and
// PERIOD to YEAR, and LINE is left free. Without an index the names are the same on both sides.
bool TCustomClientDataSet::MasterValues(std::vector<int> &columns,
                                        std::vector<QVariant> &values) const
{
    columns.clear();
    values.clear();
    const TDataSet *master = masterLink_.DataSet();
    // A master that is inserting counts as having a record even when it is otherwise empty, so
    // details can be entered under it.
    if (!Ranged() || !masterLink_.Active() || (master->State() != dsInsert && master->IsEmpty()))
        return false;
    const QStringList masterNames = masterFields_.split(u';', Qt::SkipEmptyParts);
    QStringList detailNames;
    if (!IndexFieldNames().isEmpty())
        detailNames = IndexFieldNames().split(u';', Qt::SkipEmptyParts);
    else if (const TIndexDef *def =
                 IndexName().isEmpty() ? nullptr : IndexDefs()->Find(IndexName()))
        detailNames = def->Fields().split(u';', Qt::SkipEmptyParts);
    else
        detailNames = masterNames;
    if (detailNames.size() < masterNames.size())
        DatabaseError(
            QStringLiteral("MasterFields names %1 fields, the index of the detail only %2")
                .arg(masterNames.size())
                .arg(detailNames.size()));
    for (qsizetype i = 0; i < masterNames.size(); ++i) {
        const TField *detail = FieldByName(detailNames[i].trimmed());
        columns.push_back(detail->Index());
        // Converted to the detail's type, since InRange compares it directly with stored values.
        values.push_back(ConvertValue(master->FieldByName(masterNames[i].trimmed())->Value(),
                                      detail->DataType()));
    }
    return true;
}

void TCustomClientDataSet::MasterChanged()
{
    // While the form goes, its controls may be gone: nothing is shown any more.
    if (!Active() || (Owner() != nullptr && (Owner()->ComponentState() & csDestroying)))
        return;
    RegisterWithMaster();
    std::vector<int> columns;
    std::vector<QVariant> values;
    const bool open = MasterValues(columns, values);
    const bool newMaster = open && masterLink_.DataSet()->State() == dsInsert;
    // A master move that leaves the linked values alone does not disturb the detail. Posting a new
    // master also ends here when its key stays the same: the flag is cleared and the records
    // inserted under it are kept.
    if (open == rangeOpen_ && columns == rangeColumns_ && values == rangeValues_) {
        rangeOfNewMaster_ = newMaster;
        return;
    }
    CheckBrowseMode();
    // A new master record left without being posted takes the records inserted under it along.
    if (rangeOfNewMaster_ && !newMaster) {
        // InRange must still test the old range, so this runs before the new one is stored. The
        // rows are collected first because RevertRow erases from the log.
        std::vector<qsizetype> inserted;
        for (const auto &[row, entry] : changes_)
            if (entry.kind == ukInsert && InRange(row))
                inserted.push_back(row);
        for (qsizetype row : inserted)
            RevertRow(row);
    }
    rangeOfNewMaster_ = newMaster;
    rangeOpen_ = open;
    rangeColumns_ = std::move(columns);
    rangeValues_ = std::move(values);
    RefreshView();
    First();
}

void TCustomClientDataSet::MasterFieldChanged()
{
    if (!Active() || !rangeOpen_)
        return;
    std::vector<int> columns;
    std::vector<QVariant> values;
    // With no range to compare, or the same values, there is nothing to carry over.
    if (!MasterValues(columns, values) || values == rangeValues_)
        return;
    // The master's key changed on its own record: the records inserted under it, which the
    // database does not hold yet, follow it.
    CheckBrowseMode();
    for (const auto &[row, entry] : changes_)
        if (entry.kind == ukInsert && InRange(row))
            for (size_t i = 0; i < columns.size(); ++i)
                Records().SetValue(columns[i], row, values[i]);
    // Stored after the loop, because InRange finds the records to move by the old values.
    rangeValues_ = std::move(values);
    RefreshView();
}

// Fills a new record in order: the master's values, the generator's number, then the base class's
// step, which finds both in place.
void TCustomClientDataSet::DoOnNewRecord()
{
    if (rangeOpen_)
        for (size_t i = 0; i < rangeColumns_.size(); ++i)
            Fields()[rangeColumns_[i]]->SetValue(rangeValues_[i]);
    if (generatorField_.ApplyEvent() == gamOnNewRecord)
        TakeGeneratorValue();
    TDataSet::DoOnNewRecord();
}

void TCustomClientDataSet::DoBeforePost()
{
    TDataSet::DoBeforePost();
    // Comes after the base class's step, so a value set there is kept and takes no number. Edits
    // of existing records never draw one.
    if (State() == dsInsert && generatorField_.ApplyEvent() == gamOnPost)
        TakeGeneratorValue();
}

void TCustomClientDataSet::TakeGeneratorValue()
{
    if (!generatorField_.IsComplete())
        return;
    TField *field = FieldByName(generatorField_.Field());
    // A field that already has a value is left alone, and the generator is not advanced for it.
    if (!field->IsNull())
        return;
    field->SetValue(qlonglong(CheckedAppServer().AS_GeneratorValue(generatorField_.Generator(),
                                                                   generatorField_.IncrementBy())));
}

} // namespace zel
