/*
 * Registers the client dataset class during static initialization, and reports index definitions
 * as worth storing once at least one exists.
 */
#include <zel/platform/db/TClientDataSet.h>

#include <zel/platform/core/ClassRegistry.h>

namespace zel {

namespace {

[[maybe_unused]] const bool registered = (RegisterClass<TClientDataSet>(), true);

} // namespace

TClientDataSet::TClientDataSet(TComponent *AOwner)
    : TCustomClientDataSet(AOwner)
{}

bool TClientDataSet::IndexDefsStored() const
{
    return IndexDefs()->Count() > 0;
}

} // namespace zel
