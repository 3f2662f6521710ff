/*
 * Passes application server calls straight to a provider in the same process, handing arguments
 * and results through unchanged. Each AS_ method fetches the provider through CheckedProvider, so
 * a provider that is gone raises EDatabaseError at the call instead of a null pointer being used.
 * No state of an update run is kept here between AS_StartApplying, AS_ApplyChanges and
 * AS_EndApplying.
 */
#include <zel/platform/db/TLocalAppServer.h>

#include <zel/platform/db/DBExceptions.h>
#include <zel/platform/db/TCustomProvider.h>

namespace zel {

TLocalAppServer::TLocalAppServer(TCustomProvider *provider)
    : provider_(provider)
{}

TLocalAppServer::~TLocalAppServer() = default;

// May return null, unlike CheckedProvider.
TCustomProvider *TLocalAppServer::Provider() const
{
    return provider_;
}

TCustomProvider &TLocalAppServer::CheckedProvider() const
{
    // Tested anew at every call, because the provider can go away between two of them.
    if (provider_ == nullptr)
        throw EDatabaseError(QStringLiteral("The provider of the application server was freed"));
    return *provider_;
}

TDataPacket TLocalAppServer::AS_GetRecords(const QString &commandText, const TParams &params,
                                           TRowCount count)
{
    return CheckedProvider().GetRecords(commandText, params, count);
}

void TLocalAppServer::AS_Execute(const QString &commandText, const TParams &params)
{
    CheckedProvider().Execute(commandText, params);
}

TUpdateResult TLocalAppServer::AS_ApplyUpdates(const TDelta &delta, int maxErrors)
{
    return CheckedProvider().ApplyUpdates(delta, maxErrors);
}

void TLocalAppServer::AS_StartApplying()
{
    CheckedProvider().StartApplying();
}

std::vector<TUpdateError> TLocalAppServer::AS_ApplyChanges(const TDelta &delta,
                                                           const std::vector<int> &changes,
                                                           int maxErrors)
{
    return CheckedProvider().ApplyChanges(delta, changes, maxErrors);
}

void TLocalAppServer::AS_EndApplying(bool commit)
{
    CheckedProvider().EndApplying(commit);
}

qint64 TLocalAppServer::AS_GeneratorValue(const QString &generator, qint64 increment)
{
    return CheckedProvider().GeneratorValue(generator, increment);
}

} // namespace zel
