/*
 * Holds records in memory and lets callers walk, edit, filter and order them. Rows stay in
 * records_ in the order they were read or added; what is shown is view_, a list of row numbers, or
 * the store itself while identity_ is set, and position_ counts within what is shown. Opening has
 * InternalOpen install the records through SetData, which binds the fields, and then builds the
 * view. An edit gathers in buffer_ and reaches the store in Post, which rebuilds the view if a
 * filter, range or order applies. Moves first pass CheckBrowseMode, which posts a pending edit,
 * and read further rows of the query as needed. Data sources hear of changes through DataEvent.
 */
#include <zel/platform/db/TDataSet.h>

#include <zel/platform/core/TRollbackGuard.h>
#include <zel/platform/db/DBExceptions.h>
#include <zel/platform/db/FieldMessages.h>
#include <zel/platform/db/FieldValue.h>
#include <zel/platform/db/TDataSource.h>
#include <zel/platform/db/TFilterExpression.h>
#include <zel/platform/db/private/DefaultField.h>

#include <algorithm>
#include <exception>

namespace zel {

TDataSet::TDataSet(TComponent *AOwner)
    : TComponent(AOwner)
{}

// Walks a copy of the source list, since a source takes itself off dataSources_ when its dataset
// is cleared. The persistent fields are held by plain pointer and may live on, so each is unbound
// and loses its link back to this dataset.
TDataSet::~TDataSet()
{
    // A source left pointing here would tell its controls about a freed dataset.
    for (TDataSource *source : QList<TDataSource *>(dataSources_))
        source->SetDataSet(nullptr);
    fields_.Clear();
    for (TField *field : persistent_) {
        field->Unbind();
        field->dataSet_ = nullptr;
    }
}

void TDataSet::AddField(TField *field)
{
    // Fields are bound to columns only while opening, so one added to an open dataset would have
    // no column to read.
    if (Active())
        throw EDatabaseError(FieldMessages::OpenDataSet(*field));
    persistent_.push_back(field);
    ResetFields();
}

void TDataSet::RemoveField(TField *field)
{
    std::erase(persistent_, field);
    // Rebuilt from the fields that remain, so that no column keeps a pointer to the removed one.
    // FieldNo counts from 1 and columns from 0: the field with FieldNo 3 goes back into slot 2.
    // Calculated fields have no column and are left out.
    columnFields_.assign(columnFields_.size(), nullptr);
    if (Active()) {
        // The records stay; the field no longer reads them.
        fields_.Remove(field);
        for (int i = 0; i < fields_.Count(); ++i)
            if (!fields_[i]->Calculated())
                columnFields_[size_t(fields_[i]->FieldNo() - 1)] = fields_[i];
        DataEvent(TDataEvent::deLayoutChange);
    } else {
        ResetFields();
    }
    field->Unbind();
}

void TDataSet::FieldRenamed(TField *)
{
    fields_.Reindex();
}

// Drops the fields made by default along with the bindings of the last opening, and lists the
// persistent fields again in the order they were added.
void TDataSet::ResetFields()
{
    fields_.Clear();
    for (TField *field : persistent_) {
        field->Unbind();
        fields_.Add(field);
    }
    columns_.clear();
    columnFields_.clear();
}

void TDataSet::GetChildren(const TGetChildProc &proc, TComponent *root)
{
    TComponent::GetChildren(proc, root);
    for (TField *field : persistent_)
        if (field->Owner() == root)
            proc(field);
}

void TDataSet::AddDataSource(TDataSource *dataSource)
{
    if (!dataSources_.contains(dataSource))
        dataSources_.append(dataSource);
}

void TDataSet::RemoveDataSource(TDataSource *dataSource)
{
    dataSources_.removeOne(dataSource);
}

// Walks a copy of the list, so a source that comes or goes while handling the event does not
// disturb the loop.
void TDataSet::DataEvent(TDataEvent event)
{
    for (TDataSource *source : QList<TDataSource *>(dataSources_))
        source->DataEvent(event);
}

QVariant TDataSet::RecordValue(qsizetype position, int field) const
{
    if (!Active() || position < 0 || position >= RecordCount() || field < 0 ||
        field >= fields_.Count())
        return {};
    const TField *read = fields_[field];
    if (!read->Calculated())
        return records_.Value(read->FieldNo() - 1, ViewRow(position));
    // The fields read that record while OnCalcFields runs.
    auto *self = const_cast<TDataSet *>(this);
    // The earlier override is put back rather than -1, because a handler of OnCalcFields may
    // itself read another record and so nest these calls. The guard also restores it when the
    // handler raises.
    const qsizetype current = rowOverride_;
    self->SetRowOverride(ViewRow(position));
    TRollbackGuard restore([self, current] { self->SetRowOverride(current); });
    return read->Value();
}

// Nothing is cached between reads: each read outside OnCalcFields starts from null values and
// fires the event again, so a calculated field that the handler leaves alone reads as null.
QVariant TDataSet::CalculatedValue(const TField &field) const
{
    // A calculated field read inside OnCalcFields gives the value set so far. Firing the event
    // again here would recurse without end.
    if (calculating_)
        return calculated_[size_t(field.Index())];
    // A record being inserted has no store row yet, so CurrentRow is -1 for it, but its fields can
    // still be calculated.
    if (!Active() || (CurrentRow() < 0 && state_ != dsInsert))
        return {};
    calculated_.assign(size_t(fields_.Count()), QVariant());
    calculating_ = true;
    {
        TRollbackGuard done([this] { calculating_ = false; });
        Fire(OnCalcFields, const_cast<TDataSet *>(this));
    }
    return calculated_[size_t(field.Index())];
}

void TDataSet::SetCalculatedValue(const TField &field, const QVariant &value)
{
    if (!calculating_)
        DatabaseError(FieldMessages::ReadOnly(field));
    calculated_[size_t(field.Index())] = ConvertValue(value, BaseFieldType(field.DataType()));
}

// A pending edit is posted first, as Close would cancel it. Opening ends on the first record, so
// only a later one has to be sought; if fewer records come back, SetRecNo stops at the last.
void TDataSet::Refresh()
{
    CheckBrowseMode();
    const int recNo = RecNo();
    Close();
    Open();
    if (recNo > 1)
        SetRecNo(recNo);
}

void TDataSet::Fire(const TDataSetNotifyEvent &event, TDataSet *dataSet)
{
    if (event)
        event(dataSet);
}

void TDataSet::DatabaseError(const QString &message) const
{
    throw EDatabaseError(Name().isEmpty() ? message : Name() + QStringLiteral(": ") + message);
}

void TDataSet::CheckActive() const
{
    if (!Active())
        DatabaseError(QStringLiteral("Cannot perform this operation on a closed dataset"));
}

void TDataSet::CheckCanModify() const
{
    if (!CanModify())
        DatabaseError(QStringLiteral("Cannot modify a read-only dataset"));
}

// While loading, the value is only remembered, and Loaded opens the dataset once its properties
// and fields are in place.
void TDataSet::SetActive(bool value)
{
    if (ComponentState() & csLoading) {
        streamedActive_ = value;
        return;
    }
    if (value == Active())
        return;
    if (value)
        DoOpen();
    else
        DoClose();
}

void TDataSet::Loaded()
{
    TComponent::Loaded();
    if (streamedActive_)
        SetActive(true);
}

void TDataSet::DoOpen()
{
    Fire(BeforeOpen, this);
    // If reading the records, binding the fields or reading the filter fails, the dataset ends up
    // closed with just its persistent fields, and the caller gets the exception. AfterOpen does
    // not fire then.
    try {
        InternalOpen();
        // Set before the filter is applied: RecordCount is 0 for an inactive dataset, and
        // BuildView relies on it to place the current record.
        state_ = dsBrowse;
        UpdateFilter();
    } catch (...) {
        InternalClose();
        state_ = dsInactive;
        filterExpression_.reset();
        ResetFields();
        records_ = TRecordStore();
        throw;
    }
    First();
    DataEvent(TDataEvent::deLayoutChange);
    Fire(AfterOpen, this);
}

void TDataSet::DoClose()
{
    // Closing drops a pending edit, where a move would post it.
    if (state_ == dsEdit || state_ == dsInsert)
        Cancel();
    Fire(BeforeClose, this);
    // What ending the reading raises (its transaction's commit) is raised once the dataset is
    // closed: closing itself cannot fail.
    std::exception_ptr failure;
    try {
        InternalClose();
    } catch (...) {
        failure = std::current_exception();
    }
    // The state and the records are reset before the sources are told, so that they find a closed
    // dataset without records.
    state_ = dsInactive;
    filterExpression_.reset();
    ResetFields();
    records_ = TRecordStore();
    hidden_.clear();
    hiddenCount_ = 0;
    view_.clear();
    identity_ = true;
    position_ = 0;
    bof_ = eof_ = true;
    rowOverride_ = -1;
    DataEvent(TDataEvent::deLayoutChange);
    Fire(AfterClose, this);
    if (failure)
        std::rethrow_exception(failure);
}

void TDataSet::SetData(const std::vector<TFieldDef> &fieldDefs, TRecordStore records)
{
    // Must come before the move, because binding may still retype columns of records. If it
    // raises, records_ has not been replaced.
    BindFields(fieldDefs, records);
    records_ = std::move(records);
    hidden_.clear();
    hiddenCount_ = 0;
    view_.clear();
    identity_ = true;
    position_ = 0;
}

// Works in two passes: the persistent fields claim their columns by name, ignoring case, then the
// columns left over are settled. A single persistent field, even a calculated one, is enough to
// stop default fields from being made; unclaimed columns then keep null in columnFields_.
void TDataSet::BindFields(const std::vector<TFieldDef> &fieldDefs, TRecordStore &records)
{
    fields_.Clear();
    columns_ = fieldDefs;
    columnFields_.assign(columns_.size(), nullptr);
    // A column of no type yet (an expression of a query without rows) takes the type of the
    // persistent field that reads it, else it is read as text.
    auto settle = [&](int column, TFieldType type) {
        if (columns_[size_t(column)].DataType() != ftUnknown)
            return;
        columns_[size_t(column)].SetDataType(type);
        records.Column(column).Retype(type);
    };
    for (TField *field : persistent_) {
        if (field->Calculated()) {
            field->BindCalculated();
            fields_.Add(field);
            continue;
        }
        const auto found =
            std::find_if(columns_.begin(), columns_.end(), [&](const TFieldDef &def) {
                return def.Name().compare(field->FieldName(), Qt::CaseInsensitive) == 0;
            });
        if (found == columns_.end())
            DatabaseError(FieldMessages::NoColumn(*field));
        const int column = int(found - columns_.begin());
        // Comes before the CanRead check, so that a column of no type yet is judged by the type it
        // has just taken from the field.
        settle(column, BaseFieldType(field->DataType()));
        if (!field->CanRead(found->DataType()))
            DatabaseError(FieldMessages::WrongColumnType(*field, FieldTypeName(found->DataType())));
        field->Bind(*found, column, false);
        columnFields_[size_t(column)] = field;
        fields_.Add(field);
    }
    for (int column = 0; column < int(columns_.size()); ++column) {
        settle(column, ftString);
        if (!persistent_.empty())
            continue;
        std::unique_ptr<TField> field = MakeDefaultField(columns_[size_t(column)].DataType());
        field->dataSet_ = this;
        field->Bind(columns_[size_t(column)], column, true);
        // The plain pointer is taken before fields_ becomes the owner; the field itself stays
        // where it is in memory.
        columnFields_[size_t(column)] = field.get();
        fields_.Add(std::move(field));
    }
}

// Columns without a field keep the flags they were opened with.
std::vector<TFieldDef> TDataSet::CurrentFieldDefs() const
{
    std::vector<TFieldDef> defs = columns_;
    for (size_t i = 0; i < defs.size(); ++i)
        if (const TField *field = columnFields_[i])
            defs[i].SetProviderFlags(field->ProviderFlags());
    return defs;
}

std::vector<qsizetype> TDataSet::VisibleRows() const
{
    std::vector<qsizetype> rows(static_cast<size_t>(RecordCount()));
    for (size_t i = 0; i < rows.size(); ++i)
        rows[i] = ViewRow(qsizetype(i));
    return rows;
}

bool TDataSet::ShowsAllRowsInOrder() const
{
    return identity_;
}

TField *TDataSet::FieldByName(const QString &name) const
{
    if (TField *field = fields_.FindField(name))
        return field;
    DatabaseError(QStringLiteral("Field '%1' not found").arg(name));
}

// Counts only rows read so far, so it grows as pending rows arrive.
int TDataSet::RecordCount() const
{
    if (!Active())
        return 0;
    return int(identity_ ? records_.RowCount() : qsizetype(view_.size()));
}

// Leaves view_ and position_ alone; ReadRows and BuildView, its callers, bring the view up to
// date.
qsizetype TDataSet::AppendPendingRows(TRowCount count)
{
    if (!RowsPending())
        return 0;
    const qsizetype read = ReadPendingRows(count);
    // SQLite types values, not columns: later rows may widen a column, and the field made for it.
    for (size_t i = 0; i < columns_.size(); ++i) {
        const TFieldType type = records_.Column(int(i)).Type();
        if (BaseFieldType(columns_[i].DataType()) == type)
            continue;
        // A field made by default follows the column to its new type, while a persistent field
        // keeps the type it was declared with.
        columns_[i].SetDataType(type);
        if (TField *field = columnFields_[i]; field != nullptr && field->automatic_)
            field->Retype(type);
    }
    // hidden_ is either empty or has an entry for each store row, since RowHidden indexes it by
    // row. With 100 rows marked and 50 more read, it grows to 150, the new ones visible.
    if (!hidden_.empty())
        hidden_.resize(size_t(records_.RowCount()), false);
    return read;
}

qsizetype TDataSet::ReadRows(TRowCount count)
{
    const qsizetype first = records_.RowCount();
    const qsizetype read = AppendPendingRows(count);
    if (read == 0)
        return 0;
    // A filter, range or order can place new rows anywhere, so the view is rebuilt around the
    // current record. Otherwise they follow the rows shown: a view that only leaves out hidden
    // rows gets their numbers added, and with identity_ set the larger store is enough.
    if (filterExpression_ || Ranged() || !SortKeys().empty()) {
        BuildView(CurrentRow());
    } else if (!identity_) {
        for (qsizetype row = first; row < records_.RowCount(); ++row)
            view_.push_back(quint32(row));
    }
    DataEvent(TDataEvent::deRowsRead);
    return read;
}

// Asks just for what is missing: with 100 records shown and 151 wanted, for 51 more. It goes on
// while fewer came and rows are still pending.
void TDataSet::ReadUntil(qsizetype count)
{
    while (RecordCount() < count && RowsPending())
        ReadRows(TRowCount::Rows(count - RecordCount()));
}

int TDataSet::ReadMoreRows()
{
    CheckActive();
    return int(ReadRows(TRowCount::Packet()));
}

// Does no range check; position must be below RecordCount.
qsizetype TDataSet::ViewRow(qsizetype position) const
{
    return identity_ ? position : qsizetype(view_[size_t(position)]);
}

// An override wins over everything else, including the state. Without one, a record being inserted
// gives -1, as it gets its store row only in Post.
qsizetype TDataSet::CurrentRow() const
{
    if (rowOverride_ >= 0)
        return rowOverride_;
    if (!Active() || state_ == dsInsert || RecordCount() == 0)
        return -1;
    return ViewRow(position_);
}

int TDataSet::RecNo() const
{
    if (!Active() || state_ == dsInsert || RecordCount() == 0)
        return 0;
    return int(position_) + 1;
}

// Numbers out of range go to the nearest end: among 20 records, 0 leads to record 1 and 500 to
// record 20, once the pending rows have been read. An empty dataset is left as it is, with no
// event.
void TDataSet::SetRecNo(int value)
{
    CheckBrowseMode();
    ReadUntil(value);
    const int count = RecordCount();
    if (count == 0)
        return;
    position_ = std::clamp(qsizetype(value) - 1, qsizetype(0), qsizetype(count) - 1);
    bof_ = eof_ = false;
    DataEvent(TDataEvent::deDataSetScroll);
}

void TDataSet::First()
{
    CheckBrowseMode();
    position_ = 0;
    bof_ = true;
    eof_ = RecordCount() == 0;
    DataEvent(TDataEvent::deDataSetScroll);
}

void TDataSet::Last()
{
    CheckBrowseMode();
    // The last record is known only when no row is pending.
    ReadAllRows();
    const int count = RecordCount();
    position_ = count > 0 ? count - 1 : 0;
    eof_ = true;
    bof_ = count == 0;
    DataEvent(TDataEvent::deDataSetScroll);
}

void TDataSet::Next()
{
    MoveBy(1);
}

void TDataSet::Prior()
{
    MoveBy(-1);
}

// Bof and Eof are set only when a move is cut short, not on reaching an end. From position_ 8 of
// 10 records, MoveBy(1) lands on 9 with Eof false; MoveBy(5) also lands on 9, returns 1 and sets
// Eof. Next on the last record returns 0, sets Eof and sends no scroll event.
int TDataSet::MoveBy(int distance)
{
    CheckBrowseMode();
    // position_ counts from 0, so reaching position_ + distance takes one record more than that:
    // from 9, a step of 1 needs 11 records.
    if (distance > 0)
        ReadUntil(position_ + qsizetype(distance) + 1);
    const qsizetype count = RecordCount();
    if (count == 0) {
        bof_ = eof_ = true;
        return 0;
    }
    const qsizetype target = std::clamp(position_ + distance, qsizetype(0), count - 1);
    const int moved = int(target - position_);
    bof_ = distance < 0 && moved != distance;
    eof_ = distance > 0 && moved != distance;
    position_ = target;
    if (moved != 0)
        DataEvent(TDataEvent::deDataSetScroll);
    return moved;
}

// If BeforePost or the validation raises, the edit stays pending and the caller's own operation
// does not take place.
void TDataSet::CheckBrowseMode()
{
    CheckActive();
    if (state_ == dsEdit || state_ == dsInsert)
        Post();
}

void TDataSet::Edit()
{
    if (state_ == dsEdit || state_ == dsInsert)
        return;
    CheckActive();
    if (IsEmpty()) {
        Insert();
        return;
    }
    CheckCanModify();
    buffer_.assign(size_t(records_.ColumnCount()), QVariant());
    // Nothing is copied from the record: a column not yet assigned is read from the store, and
    // Post leaves it untouched.
    assigned_.assign(size_t(records_.ColumnCount()), false);
    state_ = dsEdit;
    DataEvent(TDataEvent::deUpdateState);
}

void TDataSet::StartInsert(bool append)
{
    CheckBrowseMode();
    CheckCanModify();
    if (append)
        ReadAllRows();
    // The new record takes the place of the current one and pushes it down; an appended one, or
    // the first of an empty dataset, goes to the end.
    insertPosition_ = append || IsEmpty() ? RecordCount() : position_;
    buffer_.assign(size_t(records_.ColumnCount()), QVariant());
    // All columns count as assigned, so fields not written yet read as null from the buffer.
    assigned_.assign(size_t(records_.ColumnCount()), true);
    state_ = dsInsert;
    DataEvent(TDataEvent::deUpdateState);
    DataEvent(TDataEvent::deDataSetChange);
    // Comes after the state change, because SetFieldValue raises outside dsEdit and dsInsert and
    // the handler is there to write fields.
    DoOnNewRecord();
}

void TDataSet::Insert()
{
    StartInsert(false);
}

void TDataSet::Append()
{
    StartInsert(true);
}

// The order matters: controls first write what they hold, BeforePost may still change fields, and
// validation then sees the final values. If any of these raises, the store is unchanged and the
// edit stays open.
void TDataSet::Post()
{
    CheckActive();
    if (state_ != dsEdit && state_ != dsInsert)
        return;
    DataEvent(TDataEvent::deUpdateRecord);
    DoBeforePost();
    ValidateFields();
    qsizetype row = -1;
    if (state_ == dsEdit) {
        // Taken while the old values are still stored, so that RecordChanging can see them before
        // they are overwritten.
        row = CurrentRow();
        RecordChanging(row);
        for (size_t i = 0; i < buffer_.size(); ++i)
            if (assigned_[i])
                records_.SetValue(int(i), row, buffer_[i]);
        state_ = dsBrowse;
        RecordPosted(row, false);
    } else {
        row = records_.AppendRow();
        for (size_t i = 0; i < buffer_.size(); ++i)
            records_.SetValue(int(i), row, buffer_[i]);
        if (!hidden_.empty())
            hidden_.push_back(false);
        // The row is added at the end of the store, so store order still serves only if the record
        // also belongs at the end of what is shown. With 5 rows and insertPosition_ 2, the new row
        // is 5 and the view becomes 0, 1, 5, 2, 3, 4.
        if (!identity_ || insertPosition_ != row) {
            if (identity_) {
                view_.resize(size_t(row));
                for (qsizetype i = 0; i < row; ++i)
                    view_[size_t(i)] = quint32(i);
                identity_ = false;
            }
            view_.insert(view_.begin() + insertPosition_, quint32(row));
        }
        position_ = insertPosition_;
        state_ = dsBrowse;
        RecordPosted(row, true);
    }
    buffer_.clear();
    assigned_.clear();
    // Follows the posted record to its new place in the order, since the edit may have changed a
    // sort key. If the filter now rejects it, the record at the same position becomes current.
    if (filterExpression_ || Ranged() || !SortKeys().empty())
        BuildView(row);
    bof_ = eof_ = false;
    DataEvent(TDataEvent::deUpdateState);
    DataEvent(TDataEvent::deDataSetChange);
    Fire(AfterPost, this);
}

void TDataSet::ValidateFields() const
{
    for (int i = 0; i < fields_.Count(); ++i)
        fields_[i]->Validate();
}

// An inserted record never reached the store and position_ did not change, so dropping the buffer
// makes the former record current again.
void TDataSet::Cancel()
{
    if (state_ != dsEdit && state_ != dsInsert)
        return;
    state_ = dsBrowse;
    buffer_.clear();
    assigned_.clear();
    DataEvent(TDataEvent::deUpdateState);
    DataEvent(TDataEvent::deDataSetChange);
}

void TDataSet::Delete()
{
    CheckActive();
    // A record being inserted is not stored yet, so deleting it is just a cancel, without the
    // delete events.
    if (state_ == dsInsert) {
        Cancel();
        return;
    }
    if (IsEmpty())
        DatabaseError(QStringLiteral("Cannot delete from an empty dataset"));
    CheckCanModify();
    Cancel();
    Fire(BeforeDelete, this);
    RecordDeleting(CurrentRow());
    // Counted after the row has gone. The next record moves into the freed position; deleting the
    // last of 5, at position_ 4, goes back to 3.
    const qsizetype count = RecordCount();
    if (position_ >= count)
        position_ = count > 0 ? count - 1 : 0;
    bof_ = count == 0;
    eof_ = count == 0;
    DataEvent(TDataEvent::deDataSetChange);
    Fire(AfterDelete, this);
}

// The row stays in the store and only leaves the view, so row numbers held elsewhere keep their
// meaning. Hiding it twice has no effect, which keeps hiddenCount_ exact.
void TDataSet::HideRow(qsizetype row)
{
    if (hidden_.empty())
        hidden_.assign(size_t(records_.RowCount()), false);
    if (hidden_[size_t(row)])
        return;
    hidden_[size_t(row)] = true;
    ++hiddenCount_;
    // Plain store order cannot leave out a row, so the view is written out in full before the row
    // is taken from it.
    if (identity_) {
        view_.resize(size_t(records_.RowCount()));
        for (size_t i = 0; i < view_.size(); ++i)
            view_[i] = quint32(i);
        identity_ = false;
    }
    const auto found = std::find(view_.begin(), view_.end(), quint32(row));
    if (found != view_.end())
        view_.erase(found);
}

// Clears the mark only; the row is shown again when the view is next rebuilt, as by RefreshView.
void TDataSet::ShowRow(qsizetype row)
{
    if (!RowHidden(row))
        return;
    hidden_[size_t(row)] = false;
    --hiddenCount_;
}

void TDataSet::RefreshView()
{
    BuildView(CurrentRow());
    DataEvent(TDataEvent::deDataSetChange);
}

void TDataSet::BuildView(qsizetype keepRow)
{
    const std::vector<TSortKey> keys = SortKeys();
    const bool ranged = Ranged();
    // A row still pending could match the filter or sort before those already read, so all are
    // read first. AppendPendingRows is used because ReadRows would call back into BuildView.
    if (filterExpression_ || ranged || !keys.empty())
        AppendPendingRows(TRowCount::All());
    if (!filterExpression_ && !ranged && hiddenCount_ == 0 && keys.empty()) {
        identity_ = true;
        view_.clear();
        view_.shrink_to_fit();
    } else {
        identity_ = false;
        view_.clear();
        const qsizetype rows = records_.RowCount();
        for (qsizetype row = 0; row < rows; ++row) {
            if (RowHidden(row))
                continue;
            if (filterExpression_ && !filterExpression_->Matches(records_, row))
                continue;
            if (ranged && !InRange(row))
                continue;
            view_.push_back(quint32(row));
        }
        if (!keys.empty()) {
            // Rows enter the sort in store order and the sort is stable, so records with equal
            // keys keep that order, for descending keys too, as the comparison is turned round and
            // not the result.
            std::stable_sort(view_.begin(), view_.end(), [&](quint32 a, quint32 b) {
                for (const TSortKey &key : keys) {
                    int order = records_.Column(key.column).Compare(a, b, key.caseInsensitive);
                    if (order != 0)
                        return key.descending ? order > 0 : order < 0;
                }
                return false;
            });
        }
    }
    const qsizetype count = RecordCount();
    qsizetype position = -1;
    // Looks up where the kept row now stands: row 7 in a view of 3, 7, 9 gives position 1. If it
    // is gone, or keepRow is -1, the old position is kept, cut to the records there are.
    if (keepRow >= 0) {
        if (identity_) {
            position = keepRow < count ? keepRow : -1;
        } else {
            const auto found = std::find(view_.begin(), view_.end(), quint32(keepRow));
            if (found != view_.end())
                position = found - view_.begin();
        }
    }
    if (position < 0)
        position = std::clamp(position_, qsizetype(0), std::max(count - 1, qsizetype(0)));
    position_ = position;
    bof_ = eof_ = count == 0;
}

// A filter of blanks counts as none. The expression is built against fields_, so the fields must
// be bound by now.
void TDataSet::UpdateFilter()
{
    if (filtered_ && !filter_.trimmed().isEmpty())
        filterExpression_ = std::make_unique<TFilterExpression>(filter_, fields_);
    else
        filterExpression_.reset();
    BuildView(-1);
}

void TDataSet::SetFilter(const QString &value)
{
    if (value == filter_)
        return;
    // On a closed dataset, or with Filtered off, the text is stored unread; one that cannot be
    // read raises later, when Filtered is set or the dataset opens.
    if (Active() && filtered_) {
        CheckBrowseMode();
        // Read first, so that a filter that cannot be read changes nothing.
        if (!value.trimmed().isEmpty())
            const TFilterExpression check(value, fields_);
        filter_ = value;
        UpdateFilter();
        DataEvent(TDataEvent::deDataSetChange);
        First();
        return;
    }
    filter_ = value;
}

void TDataSet::SetFiltered(bool value)
{
    if (value == filtered_)
        return;
    if (Active()) {
        CheckBrowseMode();
        // Built only to raise on an unreadable filter before filtered_ changes.
        if (value && !filter_.trimmed().isEmpty())
            const TFilterExpression check(filter_, fields_);
        filtered_ = value;
        UpdateFilter();
        DataEvent(TDataEvent::deDataSetChange);
        First();
        return;
    }
    filtered_ = value;
}

QVariant TDataSet::GetFieldValue(int index) const
{
    // Pending values belong to the current record alone, so an override goes past the buffer and
    // reads the stored row.
    if ((state_ == dsEdit || state_ == dsInsert) && rowOverride_ < 0) {
        if (assigned_[size_t(index)])
            return buffer_[size_t(index)];
        if (state_ == dsInsert)
            return {};
    }
    const qsizetype row = CurrentRow();
    if (row < 0)
        return {};
    return records_.Value(index, row);
}

void TDataSet::SetFieldValue(int index, const QVariant &value)
{
    if (state_ != dsEdit && state_ != dsInsert)
        DatabaseError(QStringLiteral("Dataset not in edit or insert mode"));
    // Converted to the column's type before anything is marked, so a conversion that raises leaves
    // the pending record as it was.
    buffer_[size_t(index)] = ConvertValue(value, records_.Column(index).Type());
    assigned_[size_t(index)] = true;
    DataEvent(TDataEvent::deFieldChange);
}

void TDataSet::SetNewValue(int index, const QVariant &value)
{
    DatabaseError(QStringLiteral("A new value can be set only while a reconcile error is handled"));
}

} // namespace zel
