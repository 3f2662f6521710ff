#include <zel/platform/db/TDataSetProvider.h>

#include <zel/platform/db/DBExceptions.h>
#include <zel/platform/db/IProviderSupport.h>
#include <zel/platform/db/TParams.h>
#include <zel/platform/db/private/TSQLResolver.h>

#include <zel/platform/core/ClassRegistry.h>

namespace zel {

namespace {

[[maybe_unused]] const bool registered = (RegisterClass<TDataSetProvider>(), true);

} // namespace

TDataSetProvider::TDataSetProvider(TComponent *AOwner)
    : TCustomProvider(AOwner)
{}

TDataSetProvider::~TDataSetProvider() = default;

IProviderSupport &TDataSetProvider::Support() const
{
    if (dataSet_ == nullptr)
        throw EDatabaseError(QStringLiteral("%1: no dataset is assigned").arg(Name()));
    auto *support = dynamic_cast<IProviderSupport *>(dataSet_.data());
    if (support == nullptr)
        throw EDatabaseError(QStringLiteral("%1: the dataset %2 cannot be used by a provider")
                                 .arg(Name(), dataSet_->Name()));
    return *support;
}

void TDataSetProvider::SetCommand(const QString &commandText, const TParams &params)
{
    IProviderSupport &support = Support();
    support.PSSetCommandText(commandText);
    // New parameter values need a new reading of the records.
    if (params.Count() > 0) {
        dataSet_->Close();
        support.PSSetParams(params);
    }
}

TDataPacket TDataSetProvider::GetRecords(const QString &commandText, const TParams &params,
                                         TRowCount count)
{
    SetCommand(commandText, params);
    const bool opened = !dataSet_->Active();
    // A dataset that holds its records already hands them over whole.
    if (opened && !count.IsAll())
        return Support().PSReadRecords(count);
    dataSet_->Open();
    TDataPacket packet = Support().PSGetRecords(opened);
    if (opened)
        dataSet_->Close();
    return packet;
}

void TDataSetProvider::Execute(const QString &commandText, const TParams &params)
{
    SetCommand(commandText, params);
    Support().PSExecute();
}

TUpdateResult TDataSetProvider::ApplyUpdates(const TDelta &delta, int maxErrors)
{
    TSQLResolver resolver(Support(), updateMode_);
    return resolver.Apply(delta, maxErrors);
}

} // namespace zel
