#pragma once

#include <zel/platform/db/TDataPacket.h>
#include <zel/platform/db/TDelta.h>
#include <zel/platform/db/TRowCount.h>
#include <zel/platform/db/TUpdateResult.h>

namespace zel {

class TParams;

// The application server that a client dataset talks to.
class IAppServer
{
public:
    virtual ~IAppServer() = default;
    // The first count records of the command (a packet is all of them).
    virtual TDataPacket AS_GetRecords(const QString &commandText, const TParams &params,
                                      TRowCount count) = 0;
    virtual void AS_Execute(const QString &commandText, const TParams &params) = 0;
    virtual TUpdateResult AS_ApplyUpdates(const TDelta &delta, int maxErrors) = 0;
    // One apply over several providers, as TCustomProvider's StartApplying, ApplyChanges and
    // EndApplying.
    virtual void AS_StartApplying() = 0;
    virtual std::vector<TUpdateError>
    AS_ApplyChanges(const TDelta &delta, const std::vector<int> &changes, int maxErrors) = 0;
    virtual void AS_EndApplying(bool commit) = 0;
    virtual qint64 AS_GeneratorValue(const QString &generator, qint64 increment) = 0;
};

} // namespace zel
