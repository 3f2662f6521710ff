#pragma once

#include <zel/platform/db/DBExceptions.h>
#include <zel/platform/db/IAppServer.h>
#include <zel/platform/db/TAggregates.h>
#include <zel/platform/db/TDataSet.h>
#include <zel/platform/db/TIndexDefs.h>
#include <zel/platform/db/TParams.h>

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
    // that failed. With more failures than MaxErrors (-1: no limit) nothing is written.
    int ApplyUpdates(int MaxErrors);
    // Puts every record back as it was read; RevertRecord does it for the current record.
    void CancelUpdates();
    void RevertRecord();
    // Forgets the change log: the records stay as they are now.
    void MergeChangeLog();

    TReconcileErrorEvent OnReconcileError;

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
};

} // namespace zel
