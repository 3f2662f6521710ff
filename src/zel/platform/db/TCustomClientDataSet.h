#pragma once

#include <zel/platform/db/DBExceptions.h>
#include <zel/platform/db/IAppServer.h>
#include <zel/platform/db/TAggregates.h>
#include <zel/platform/db/TDataSet.h>
#include <zel/platform/db/TGeneratorField.h>
#include <zel/platform/db/TIndexDefs.h>
#include <zel/platform/db/TMasterDataLink.h>
#include <zel/platform/db/TParams.h>

#include <QPointer>

#include <functional>
#include <memory>
#include <unordered_map>

namespace zel {

class TCustomClientDataSet;

using TReconcileErrorEvent = std::function<void(TCustomClientDataSet *DataSet, EReconcileError &E,
                                                TUpdateKind UpdateKind, TReconcileAction &Action)>;

// A dataset whose records live in memory, read through an application server from a provider.
// Edits, inserts and deletes are kept in a change log until ApplyUpdates has the provider write
// them; the records that the provider could not write go one by one to OnReconcileError, whose
// action decides what becomes of them:
//   raSkip    the change stays in the log          raAbort   so do this one and all after it
//   raCancel  the record goes back to how it was read
//   raRefresh the record takes the database's current values (or goes if the database no
//             longer has it) and leaves the log
//   raMerge   the database's current values become the original values, and the new values of
//             fields that the user did not change; the change stays in the log
//   raCorrect the values that the handler set through the fields' NewValue are written into the
//             record; the change stays in the log
// While the handler runs, the dataset's current record is the failed one, deleted or not, and its
// fields give OldValue, NewValue and CurValue (the database's value now).
//
// With PacketRecords above 0, opening reads only that many records and leaves the query open in
// its transaction; the others are read a packet at a time as they are needed (see TDataSet), and
// all of them before ApplyUpdates, an aggregate, or the end of that transaction.
//
// A detail follows a master, another dataset shown by the data source MasterSource: it shows only
// its records whose detail fields hold the values of the master's fields MasterFields ("ID" or
// "A;B") on the master's current record, and gives them to a record inserted. The detail fields
// are the first fields of its index (IndexFieldNames, or the fields of IndexName), else fields of
// the same names as MasterFields. The detail holds every record that its own command reads and
// keeps its changes as the master scrolls. A master with no current record shows no detail
// record; a Null matches a Null, so the lines of a new master without a key yet show under it,
// and they take its key when it gets one before they are applied; a new master cancelled takes
// the records inserted under it along. A detail posts a pending edit when its master moves to
// another record.
//
// ApplyUpdates on a client dataset that details follow writes its changes and theirs (and their
// details') in one transaction of its provider's dataset, in which the details' providers must
// write too (the same TIBTransaction): first the details' deletes, then the master's changes,
// then the details' inserts and edits, so that a foreign key from detail to master holds. It is
// all or nothing: when any record fails, nothing is written and every change log stays as it
// was; the records that failed (up to MaxErrors, then the apply stops) go to the OnReconcileError
// of their own dataset.
class TCustomClientDataSet : public TDataSet
{
    Q_OBJECT
    Q_PROPERTY(int PacketRecords READ PacketRecords WRITE SetPacketRecords)
    Q_CLASSINFO("default:PacketRecords", "-1")

public:
    explicit TCustomClientDataSet(TComponent *AOwner);
    ~TCustomClientDataSet() override;

    // The statement sent to the provider with the next open or execute; Params follow its
    // ":name" parameters.
    const QString &CommandText() const { return commandText_; }
    void SetCommandText(const QString &text);
    TParams *Params() { return &params_; }
    TAggregates *Aggregates() { return &aggregates_; }

    // A provider among the owner's components, used while no application server is set.
    const QString &ProviderName() const { return providerName_; }
    void SetProviderName(const QString &name);
    IAppServer *AppServer() const { return appServer_.get(); }
    void SetAppServer(std::unique_ptr<IAppServer> appServer) { appServer_ = std::move(appServer); }
    // Provider hand-over: a new local application server over provider, a TCustomProvider.
    // Raises EDatabaseError for a component that is not a provider.
    void SetProvider(TComponent *provider);

    // Sorted views: IndexFieldNames ("A;B", ascending) or the index definition named IndexName.
    // Setting one clears the other. Raises EDatabaseError for an unknown index or field.
    TIndexDefs *IndexDefs() { return &indexDefs_; }
    const TIndexDefs *IndexDefs() const { return &indexDefs_; }
    const QString &IndexName() const { return indexName_; }
    void SetIndexName(const QString &name);
    const QString &IndexFieldNames() const { return indexFieldNames_; }
    void SetIndexFieldNames(const QString &names);

    // Runs CommandText through the provider with Params; fetches no records.
    virtual void Execute();

    // The records read at a time: -1 reads them all on opening. Takes effect at the next open.
    int PacketRecords() const { return packetRecords_; }
    void SetPacketRecords(int value);

    // The records changed, inserted or deleted since they were read or last applied.
    int ChangeCount() const { return int(changes_.size()); }
    // Has the provider write the change log in one transaction; returns the number of records
    // that failed. With more failures than MaxErrors (-1: no limit) nothing is written; with
    // details (see above), nothing is written once a record fails.
    int ApplyUpdates(int MaxErrors);
    // Puts every record back as it was read; RevertRecord does it for the current record.
    void CancelUpdates();
    void RevertRecord();
    // Forgets the change log: the records stay as they are now.
    void MergeChangeLog();

    TReconcileErrorEvent OnReconcileError;

    // The master that this dataset follows, and the master's fields it follows by; setting either
    // shows the records of the master's current record at once.
    TDataSource *MasterSource() const { return masterLink_.DataSource(); }
    void SetMasterSource(TDataSource *source);
    const QString &MasterFields() const { return masterFields_; }
    void SetMasterFields(const QString &fields);

    // Where new records take their key (see TGeneratorField).
    TGeneratorField *GeneratorField() { return &generatorField_; }
    void SetGeneratorField(const TGeneratorField *field) { generatorField_.Assign(field); }

    // SUM, MIN, MAX, AVG or COUNT of a field, or COUNT(*), over the visible records. Raises
    // EDatabaseError when the expression cannot be read.
    QVariant AggregateValue(const QString &expression);

protected:
    // How reading the query's rows ended.
    enum class TReadEnd {
        Done,              // every row read, or the dataset closed before
        Failed,            // a read failed
        TransactionEnding, // its transaction is ending and had them read out
    };
    // Called once the rows left open by an open need no more reading.
    virtual void ReadingEnded(TReadEnd how) {}

    void InternalOpen() override;
    void InternalClose() override;
    bool RowsPending() const override;
    qsizetype ReadPendingRows(TRowCount count) override;
    std::vector<TSortKey> SortKeys() const override;

    void RecordChanging(qsizetype row) override;
    void RecordPosted(qsizetype row, bool inserted) override;
    void RecordDeleting(qsizetype row) override;

    bool Ranged() const override;
    bool InRange(qsizetype row) const override;
    void DoOnNewRecord() override;
    void DoBeforePost() override;

    QVariant GetOldValue(int index) const override;
    QVariant GetNewValue(int index) const override;
    void SetNewValue(int index, const QVariant &value) override;
    QVariant GetCurValue(int index) const override;

private:
    struct TChangeEntry
    {
        TUpdateKind kind;
        qsizetype original; // row in originals_, -1 for an insert
        quint64 order;
    };
    struct TReconcileState
    {
        const TUpdateError *error;
        std::vector<QVariant> corrections;
        std::vector<bool> corrected;
    };

    IAppServer &CheckedAppServer();
    // What PacketRecords reads at a time.
    TRowCount Packet() const;
    std::vector<TSortKey> KeysOf(const QString &fields, const QString &descFields,
                                 TIndexOptions options) const;
    void ChangeIndex(const QString &name, const QString &fieldNames);
    void RevertRow(qsizetype row);
    void Reconcile(const TDelta &delta, const TUpdateResult &result);
    void ApplyAction(TReconcileAction action, qsizetype row, const TUpdateError &error);
    void EndReading(TReadEnd how);
    // The changes in the order they were made.
    std::vector<TDelta::TChange> OrderedChanges() const;
    // Master and detail.
    TCustomClientDataSet *MasterDataSet() const;
    void RegisterWithMaster();
    // This dataset and its open details, each followed by its own (masters before details).
    std::vector<TCustomClientDataSet *> DetailTree();
    void AddToTree(std::vector<TCustomClientDataSet *> &tree);
    int ApplyWithDetails(const std::vector<TCustomClientDataSet *> &tree, int MaxErrors);
    // The master's values for the range, and whether it has a current record.
    bool MasterValues(std::vector<int> &columns, std::vector<QVariant> &values) const;
    void MasterChanged();
    void MasterFieldChanged();
    void TakeGeneratorValue();

    QString commandText_;
    TParams params_;
    TAggregates aggregates_;
    QString providerName_;
    std::unique_ptr<IAppServer> appServer_;
    TIndexDefs indexDefs_;
    QString indexName_;
    QString indexFieldNames_;
    int packetRecords_ = -1;
    TRecordCursorPtr rest_;
    bool interrupted_ = false;

    TRecordStore originals_;
    std::unordered_map<qsizetype, TChangeEntry> changes_;
    quint64 nextChange_ = 0;
    std::unique_ptr<TReconcileState> reconcile_;

    TMasterDataLink masterLink_;
    QString masterFields_;
    QPointer<TCustomClientDataSet> registeredMaster_;
    std::vector<QPointer<TCustomClientDataSet>> details_;
    // The range shown: the detail columns and the master's values; closed without a master
    // record.
    bool rangeOpen_ = false;
    bool rangeOfNewMaster_ = false;
    std::vector<int> rangeColumns_;
    std::vector<QVariant> rangeValues_;

    TGeneratorField generatorField_;
};

} // namespace zel
