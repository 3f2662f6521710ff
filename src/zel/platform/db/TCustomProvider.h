#pragma once

#include <zel/platform/core/TComponent.h>
#include <zel/platform/db/TDataPacket.h>
#include <zel/platform/db/TDelta.h>
#include <zel/platform/db/TRowCount.h>
#include <zel/platform/db/TUpdateResult.h>

namespace zel {

class TParams;

// What serves a client dataset: records for a command, commands run, changes written back.
class TCustomProvider : public TComponent
{
    Q_OBJECT

public:
    explicit TCustomProvider(TComponent *AOwner);

    // The records of commandText (the provider's own statement when empty) with params: the
    // first count of them, with the rest to read in the packet, or all of them.
    virtual TDataPacket GetRecords(const QString &commandText, const TParams &params,
                                   TRowCount count) = 0;
    virtual void Execute(const QString &commandText, const TParams &params) = 0;
    // Writes the changes in one transaction; stops and rolls back when there are more errors
    // than maxErrors (-1: no limit).
    virtual TUpdateResult ApplyUpdates(const TDelta &delta, int maxErrors) = 0;
};

} // namespace zel
