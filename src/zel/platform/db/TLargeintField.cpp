/*
 * Registers TLargeintField with the class registry during static initialization.
 */
#include <zel/platform/db/TLargeintField.h>

#include <zel/platform/core/ClassRegistry.h>

namespace zel {

namespace {
[[maybe_unused]] const bool registered = (RegisterClass<TLargeintField>(), true);
} // namespace

} // namespace zel
