#pragma once

#include <zel/platform/core/TComponent.h>
#include <zel/platform/db/DBEnums.h>
#include <zel/platform/db/TFields.h>
#include <zel/platform/db/TRecordStore.h>
#include <zel/platform/db/TRowCount.h>

#include <functional>
#include <memory>
#include <vector>

namespace zel {

class TDataSet;
class TDataSource;
class TFilterExpression;

// What changed in a dataset, as its data sources are told.
enum class TDataEvent {
    deFieldChange,   // a field of the current record was written
    deRecordChange,  // the current record's values changed
    deDataSetChange, // records came, went or moved: everything shown may be stale
    deDataSetScroll, // another record became the current one
    deLayoutChange,  // the dataset opened or closed: the fields are others
    deUpdateState,   // State changed
    deRowsRead,      // more rows of the query were read, after those shown
    deUpdateRecord,  // the record is about to be posted: controls write what they hold
};

using TDataSetNotifyEvent = std::function<void(TDataSet *DataSet)>;

// A set of records read into memory, with a current record, fields to read and write it, a
// filter and an order. Subclasses say where the records come from (InternalOpen) and what an
// edit means to them (the Record... hooks).
class TDataSet : public TComponent
{
    Q_OBJECT
    Q_PROPERTY(bool Active READ Active WRITE SetActive)
    Q_CLASSINFO("default:Active", "False")
    Q_PROPERTY(QString Filter READ Filter WRITE SetFilter)
    Q_PROPERTY(bool Filtered READ Filtered WRITE SetFiltered)
    Q_CLASSINFO("default:Filtered", "False")

public:
    explicit TDataSet(TComponent *AOwner);
    ~TDataSet() override;

    bool Active() const { return state_ != dsInactive; }
    // Opening reads the records and makes the fields; closing drops both. While a description is
    // read, opening waits for the end of loading.
    virtual void SetActive(bool value);
    void Open() { SetActive(true); }
    void Close() { SetActive(false); }
    TDataSetState State() const { return state_; }

    void First();
    void Last();
    void Next();
    void Prior();
    // Moves by distance records, stopping at either end; returns how far it moved.
    int MoveBy(int distance);
    bool Bof() const { return bof_; }
    bool Eof() const { return eof_; }
    bool IsEmpty() const { return RecordCount() == 0; }
    // The records that the filter lets through, among the rows read so far.
    int RecordCount() const;
    // False while rows of the query remain to be read. Moving past the last row read, Last,
    // Append, a filter and an order read the rows they need.
    bool AllRowsRead() const { return !Active() || !RowsPending(); }
    // Reads the next rows of the query, as a grid scrolled to its end asks; returns how many.
    int ReadMoreRows();
    // The current record's place, from 1; 0 when there is none.
    int RecNo() const;
    void SetRecNo(int value);

    TFields &Fields() { return fields_; }
    const TFields &Fields() const { return fields_; }
    int FieldCount() const { return fields_.Count(); }
    TField *FindField(const QString &name) const { return fields_.FindField(name); }
    TField *FieldByName(const QString &name) const;

    virtual bool CanModify() const { return true; }
    // Edit on an empty dataset inserts. Post writes the edited record, Cancel drops the edit.
    void Edit();
    void Insert();
    void Append();
    void Post();
    void Cancel();
    void Delete();
    // Posts a pending edit or insert.
    void CheckBrowseMode();

    const QString &Filter() const { return filter_; }
    void SetFilter(const QString &value);
    bool Filtered() const { return filtered_; }
    void SetFiltered(bool value);

    // Events, called with the dataset around opening, closing, posting and deleting; empty ones
    // are skipped.
    TDataSetNotifyEvent BeforeOpen;
    TDataSetNotifyEvent AfterOpen;
    TDataSetNotifyEvent BeforeClose;
    TDataSetNotifyEvent AfterClose;
    TDataSetNotifyEvent BeforePost;
    TDataSetNotifyEvent AfterPost;
    TDataSetNotifyEvent BeforeDelete;
    TDataSetNotifyEvent AfterDelete;
    // Called with a record just inserted, to give its fields their first values.
    TDataSetNotifyEvent OnNewRecord;
    // Called with the dataset whenever a calculated field is read, to set the calculated fields
    // from the other fields of the record they read.
    TDataSetNotifyEvent OnCalcFields;

    void Loaded() override;
    // Its persistent fields that root owns are stored inside it.
    void GetChildren(const TGetChildProc &proc, TComponent *root) override;

    // The memory that the records take, in bytes.
    qsizetype RecordsByteSize() const { return records_.ByteSize(); }

    // The value of the field of that Index on the visible record at position (from 0) as it is
    // stored, without the pending edit; constant work, so a grid reads any record in place. Null
    // out of range.
    QVariant RecordValue(qsizetype position, int field) const;
    // Where the record being inserted will stand among the visible records (dsInsert only).
    qsizetype InsertPosition() const { return insertPosition_; }

    // Reads the records again, staying on the same record number where it still exists.
    virtual void Refresh();

    // The data sources told of every change; a data source adds and removes itself.
    void AddDataSource(TDataSource *dataSource);
    void RemoveDataSource(TDataSource *dataSource);

protected:
    struct TSortKey
    {
        int column;
        bool descending;
        bool caseInsensitive;
    };

    // Reads the records: calls SetData. Raises to leave the dataset closed.
    virtual void InternalOpen() = 0;
    virtual void InternalClose() {}
    // The order of the records; none keeps the order in which they were read.
    virtual std::vector<TSortKey> SortKeys() const { return {}; }
    // A range that the records shown keep to besides the filter (a detail shows its master's
    // records): Ranged tells whether there is one, InRange whether a row of the store is in it.
    virtual bool Ranged() const { return false; }
    virtual bool InRange(qsizetype row) const { return true; }
    // Called with a record just inserted (fires OnNewRecord), and before a record is posted (fires
    // BeforePost).
    virtual void DoOnNewRecord() { Fire(OnNewRecord, this); }
    virtual void DoBeforePost() { Fire(BeforePost, this); }

    // Rows of the query not read yet, and reading them: ReadPendingRows appends at least count of
    // them while there are to Records() and returns how many.
    virtual bool RowsPending() const { return false; }
    virtual qsizetype ReadPendingRows(TRowCount count) { return 0; }
    // Reads every pending row and shows it.
    void ReadAllRows() { ReadRows(TRowCount::All()); }

    // Installs the records read by InternalOpen, with a definition for each column: binds the
    // persistent fields to their columns, or makes a field for each column. Raises
    // EDatabaseError for a persistent field without its column or of another type.
    void SetData(const std::vector<TFieldDef> &fieldDefs, TRecordStore records);
    TRecordStore &Records() { return records_; }
    const TRecordStore &Records() const { return records_; }
    // The definitions of the columns with the fields' current flags, and the rows of the current
    // order.
    std::vector<TFieldDef> CurrentFieldDefs() const;
    std::vector<qsizetype> VisibleRows() const;
    // True when the rows in the store, all of them and in their order, are the visible records.
    bool ShowsAllRowsInOrder() const;

    // The store row of the current record, -1 when there is none.
    qsizetype CurrentRow() const;
    // Makes row the current record for field access, whatever the view; -1 ends it.
    void SetRowOverride(qsizetype row) { rowOverride_ = row; }

    // Hooks of Post and Delete around the store: before the first write to an existing row, after
    // a posted edit or insert, and instead of dropping a row (the base hides it).
    virtual void RecordChanging(qsizetype row) {}
    virtual void RecordPosted(qsizetype row, bool inserted) {}
    virtual void RecordDeleting(qsizetype row) { HideRow(row); }

    void HideRow(qsizetype row);
    void ShowRow(qsizetype row);
    bool RowHidden(qsizetype row) const { return !hidden_.empty() && hidden_[size_t(row)]; }

    // Recomputes the visible records (filter, hidden rows, order), staying on the current row when
    // it remains visible.
    void RefreshView();

    // Field access by column, for TField; the reconcile values belong to the client dataset.
    friend class TField;
    virtual QVariant GetFieldValue(int index) const;
    virtual void SetFieldValue(int index, const QVariant &value);
    virtual QVariant GetOldValue(int index) const { return GetFieldValue(index); }
    virtual QVariant GetNewValue(int index) const { return GetFieldValue(index); }
    virtual void SetNewValue(int index, const QVariant &value);
    virtual QVariant GetCurValue(int index) const { return {}; }
    QVariant CalculatedValue(const TField &field) const;
    void SetCalculatedValue(const TField &field, const QVariant &value);

    void CheckActive() const;
    // Tells the data sources what changed.
    void DataEvent(TDataEvent event);
    [[noreturn]] void DatabaseError(const QString &message) const;

private:
    // The persistent fields, kept by TField::SetDataSet and the fields' destructor.
    void AddField(TField *field);
    void RemoveField(TField *field);
    void FieldRenamed(TField *field);
    // The fields of a closed dataset: the persistent ones, bound to nothing.
    void ResetFields();
    void BindFields(const std::vector<TFieldDef> &columns, TRecordStore &records);
    // Raises EDatabaseError, without the dataset's name, when a field's value may not be posted.
    void ValidateFields() const;

    void DoOpen();
    void DoClose();
    void UpdateFilter();
    void BuildView(qsizetype keepRow);
    // Reads pending rows into the store, without showing them yet; returns how many.
    qsizetype AppendPendingRows(TRowCount count);
    // Reads pending rows and shows them after the others; returns how many.
    qsizetype ReadRows(TRowCount count);
    // Reads until there are at least count records, or no row is left.
    void ReadUntil(qsizetype count);
    qsizetype ViewRow(qsizetype position) const;
    void CheckCanModify() const;
    void StartInsert(bool append);
    static void Fire(const TDataSetNotifyEvent &event, TDataSet *dataSet);

    TDataSetState state_ = dsInactive;
    bool streamedActive_ = false;
    QString filter_;
    bool filtered_ = false;
    std::unique_ptr<TFilterExpression> filterExpression_;

    TFields fields_;
    std::vector<TField *> persistent_;
    // The values of the calculated fields while OnCalcFields sets them, by field index.
    mutable std::vector<QVariant> calculated_;
    mutable bool calculating_ = false;
    // The columns of the records, and the field bound to each (null for a column no persistent
    // field reads).
    std::vector<TFieldDef> columns_;
    std::vector<TField *> columnFields_;
    TRecordStore records_;
    std::vector<bool> hidden_;
    qsizetype hiddenCount_ = 0;
    // The visible rows in order; empty with identity_ set when they are all rows in store order.
    std::vector<quint32> view_;
    bool identity_ = true;
    qsizetype position_ = 0;
    bool bof_ = true;
    bool eof_ = true;
    qsizetype rowOverride_ = -1;

    // The record being edited or inserted: values written so far, by column.
    std::vector<QVariant> buffer_;
    std::vector<bool> assigned_;
    qsizetype insertPosition_ = 0;

    QList<TDataSource *> dataSources_;
};

} // namespace zel
