/*
 * Registers TFloatField with the class registry during static initialisation.
 */
#include <zel/platform/db/TFloatField.h>

#include <zel/platform/core/ClassRegistry.h>

namespace zel {

namespace {
[[maybe_unused]] const bool registered = (RegisterClass<TFloatField>(), true);
} // namespace

} // namespace zel
