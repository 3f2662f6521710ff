#pragma once

#include <zel/platform/db/IProviderSupport.h>
#include <zel/platform/db/TCustomProvider.h>
#include <zel/platform/db/TDataSet.h>

#include <QPointer>
#include <memory>

namespace zel {

class TSQLResolver;

// A provider over a dataset that offers IProviderSupport (TIBQuery): the client's command text
// becomes the dataset's statement, the records are the dataset's, and changes are written by
// SQL that UpdateMode and the fields' ProviderFlags shape. A dataset that the provider opened to
// read it is closed again.
class TDataSetProvider : public TCustomProvider
{
    Q_OBJECT
    Q_PROPERTY(zel::TDataSet *DataSet READ DataSet WRITE SetDataSet)
    Q_PROPERTY(zel::DB::TUpdateMode UpdateMode READ UpdateMode WRITE SetUpdateMode)
    Q_CLASSINFO("default:UpdateMode", "upWhereAll")

public:
    Q_INVOKABLE explicit TDataSetProvider(zel::TComponent *AOwner);
    ~TDataSetProvider() override;

    TDataSet *DataSet() const { return dataSet_; }
    void SetDataSet(TDataSet *dataSet) { dataSet_ = dataSet; }
    TUpdateMode UpdateMode() const { return updateMode_; }
    void SetUpdateMode(TUpdateMode mode) { updateMode_ = mode; }

    // Each raises EDatabaseError when the provider has no dataset, or one without provider
    // support, and passes on the dataset's and the database's errors.
    TDataPacket GetRecords(const QString &commandText, const TParams &params,
                           TRowCount count) override;
    void Execute(const QString &commandText, const TParams &params) override;
    TUpdateResult ApplyUpdates(const TDelta &delta, int maxErrors) override;
    // ApplyChanges without StartApplying here writes in the transaction that runs on the
    // dataset, and raises EDatabaseError when none does.
    void StartApplying() override;
    std::vector<TUpdateError> ApplyChanges(const TDelta &delta, const std::vector<int> &changes,
                                           int maxErrors) override;
    void EndApplying(bool commit) override;
    qint64 GeneratorValue(const QString &generator, qint64 increment) override;

private:
    IProviderSupport &Support() const;
    void SetCommand(const QString &commandText, const TParams &params);

    QPointer<TDataSet> dataSet_;
    TUpdateMode updateMode_ = upWhereAll;
    // The apply between StartApplying and EndApplying.
    std::unique_ptr<TSQLResolver> applying_;
};

} // namespace zel
