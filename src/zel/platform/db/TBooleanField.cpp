/*
 * Registers the boolean field class while initialising a static constant.
 */
#include <zel/platform/db/TBooleanField.h>

#include <zel/platform/core/ClassRegistry.h>

namespace zel {

namespace {
[[maybe_unused]] const bool registered = (RegisterClass<TBooleanField>(), true);
} // namespace

} // namespace zel
