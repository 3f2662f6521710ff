/*
 * Registers the blob field class while initialising a static constant.
 */
#include <zel/platform/db/TBlobField.h>

#include <zel/platform/core/ClassRegistry.h>

namespace zel {

namespace {
[[maybe_unused]] const bool registered = (RegisterClass<TBlobField>(), true);
} // namespace

} // namespace zel
