/*
 * Serves a client's reads, commands and changes through one dataset, reached by its
 * IProviderSupport side, which Support() looks up again for each request. Reads and commands first
 * pass through SetCommand, which hands the statement and the parameters to the dataset. Changes go
 * to a TSQLResolver: a temporary one for a single call, or the one in applying_, which
 * StartApplying creates and EndApplying uses up.
 */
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

// Defined here, where TSQLResolver is complete: applying_ must be able to delete it, and the
// header only declares the class.
TDataSetProvider::~TDataSetProvider() = default;

IProviderSupport &TDataSetProvider::Support() const
{
    // dataSet_ is a QPointer, so a dataset destroyed elsewhere also reads as null here.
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
    // Must be read after SetCommand: when parameters came in, an open dataset has just been
    // closed, so it counts as opened here and is closed again at the end.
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

void TDataSetProvider::StartApplying()
{
    if (applying_ != nullptr)
        throw EDatabaseError(QStringLiteral("%1: an apply is running already").arg(Name()));
    auto resolver = std::make_unique<TSQLResolver>(Support(), updateMode_);
    resolver->Begin();
    // Kept only once Begin has returned; if Begin throws, no apply counts as running and
    // StartApplying can be called again.
    applying_ = std::move(resolver);
}

std::vector<TUpdateError>
TDataSetProvider::ApplyChanges(const TDelta &delta, const std::vector<int> &changes, int maxErrors)
{
    if (applying_ != nullptr)
        return applying_->ApplyChanges(delta, changes, maxErrors);
    TSQLResolver resolver(Support(), updateMode_);
    return resolver.ApplyChanges(delta, changes, maxErrors);
}

void TDataSetProvider::EndApplying(bool commit)
{
    if (applying_ == nullptr)
        throw EDatabaseError(QStringLiteral("%1: no apply is running").arg(Name()));
    // Taken out of applying_ before End runs, so the provider is free for a new apply even when
    // End throws.
    const std::unique_ptr<TSQLResolver> resolver = std::move(applying_);
    resolver->End(commit);
}

qint64 TDataSetProvider::GeneratorValue(const QString &generator, qint64 increment)
{
    return Support().PSGeneratorValue(generator, increment);
}

} // namespace zel
