#pragma once

#include <zel/data/IZELCommandDataSet.h>
#include <zel/platform/db/TClientDataSet.h>

#include <QPointer>
#include <functional>

namespace zel {

class TDataSetProvider;
class TIBCustomDataSet;
class TIBTransaction;

// A client dataset that runs and opens the complete SQL texts of its caller. Each open and each
// execute goes through a local application server made afresh over DataSetProvider. Around
// ExecuteSQL and OpenSQL it brackets the transaction of SourceIBDataSet: with CommitEachAction
// an active transaction is committed first, one is started when none runs, and it is committed
// after a successful action, while a failed action has its transaction rolled back; without, a
// transaction is only started when none runs, and a failed action leaves it running. With
// PacketRecords, the commit after OpenSQL waits until the last record is read or the dataset
// closes; a failed read rolls the transaction back instead.
//
// Like any client dataset, ExecuteSQL, OpenSQL, GetSQLValue, SetText and ResetView close the
// dataset, which discards edits not yet applied: apply them first.
//
// The provider and the sources are not owned; whoever frees one clears the reference first. The
// AfterOpen hook that IdKeyOnly installs on a source calls back into this dataset.
class TZELClientDataSet : public TClientDataSet, public IZELCommandDataSet
{
    Q_OBJECT
    Q_PROPERTY(QString text READ GetText WRITE SetText)
    Q_PROPERTY(bool DefaultReconcileError READ DefaultReconcileError WRITE SetDefaultReconcileError)
    Q_PROPERTY(bool CommitEachAction READ CommitEachAction WRITE SetCommitEachAction)
    Q_CLASSINFO("default:CommitEachAction", "True")
    Q_PROPERTY(bool IdKeyOnly READ IdKeyOnly WRITE SetIdKeyOnly)

public:
    Q_INVOKABLE explicit TZELClientDataSet(zel::TComponent *AOwner);
    ~TZELClientDataSet() override;

    // Both hand DataSetProvider over first, when it is set (the setter only for an open).
    void SetActive(bool value) override;
    void Execute() override;

    void ExecuteSQL(const QString &SQL) override;
    void OpenSQL(const QString &SQL) override;
    void SetText(const QString &Text) override;
    QString GetText() const override;
    QVariant GetSQLValue(const QString &SQL) override;
    TZELClientDataSet *GetDataSet() override;
    void ResetView() override;

    TDataSetProvider *DataSetProvider() const;
    void SetDataSetProvider(TDataSetProvider *provider);
    TDataSet *SourceDataSet() const;
    void SetSourceDataSet(TDataSet *dataSet);
    TIBCustomDataSet *SourceIBDataSet() const;
    void SetSourceIBDataSet(TIBCustomDataSet *dataSet);

    bool CommitEachAction() const { return commitEachAction_; }
    void SetCommitEachAction(bool value) { commitEachAction_ = value; }
    bool DefaultReconcileError() const { return defaultReconcileError_; }
    void SetDefaultReconcileError(bool value) { defaultReconcileError_ = value; }

    bool IdKeyOnly() const { return idKeyOnly_; }
    // Setting True switches DataSetProvider to upWhereKeyOnly and hooks the AfterOpen of
    // SourceIBDataSet, else of SourceDataSet, replacing the handler there. Only the references
    // set at that moment are reached; setting False undoes nothing.
    void SetIdKeyOnly(bool value);

    // The message of the last reconcile error that ReconcileErrorHandler handled.
    const QString &LastReconcileError() const { return lastReconcileError_; }

    // The OnReconcileError handler installed by the constructor: records the message and, with
    // DefaultReconcileError, lets the user choose the action in the reconcile error dialog.
    void ReconcileErrorHandler(TCustomClientDataSet *DataSet, EReconcileError &E,
                               TUpdateKind UpdateKind, TReconcileAction &Action);
    // The AfterOpen hook of IdKeyOnly: marks the field "ID" of both sources as the sole key.
    void SourceAfterOpen(TDataSet *DataSet);

private:
    // Commits a running transaction of the source when CommitEachAction says so and starts one
    // when none runs; returns it, or null without a source.
    TIBTransaction *BeforeAction();
    // Runs action between BeforeAction and the commit after it.
    void Bracket(const std::function<void()> &action);
    void ReadingEnded(TReadEnd how) override;

    QPointer<TDataSetProvider> dataSetProvider_;
    QPointer<TDataSet> sourceDataSet_;
    QPointer<TIBCustomDataSet> sourceIBDataSet_;
    // The transaction of an OpenSQL whose records are not all read yet, to end after them.
    QPointer<TIBTransaction> readingTransaction_;
    bool idKeyOnly_ = false;
    bool commitEachAction_ = true;
    bool defaultReconcileError_ = false;
    QString lastReconcileError_;
};

} // namespace zel
