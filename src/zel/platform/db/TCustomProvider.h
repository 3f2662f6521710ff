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

    // An apply that spans the providers of a master and its details in one transaction:
    // StartApplying begins it on this provider's dataset (a savepoint inside a transaction running
    // there); ApplyChanges writes the changes of delta at the indices given, here or on a provider
    // whose dataset runs in that same transaction, and returns the records that failed, stopping
    // once they are more than maxErrors (-1: no limit); EndApplying commits or rolls back.
    virtual void StartApplying() = 0;
    virtual std::vector<TUpdateError>
    ApplyChanges(const TDelta &delta, const std::vector<int> &changes, int maxErrors) = 0;
    virtual void EndApplying(bool commit) = 0;

    // A new value of the generator of the provider's database (see TIBDatabase::Gen_Id).
    virtual qint64 GeneratorValue(const QString &generator, qint64 increment) = 0;
};

} // namespace zel
