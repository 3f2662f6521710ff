/*
 * Registers TIntegerField with the class registry during static initialization.
 */
#include <zel/platform/db/TIntegerField.h>

#include <zel/platform/core/ClassRegistry.h>

namespace zel {

namespace {
[[maybe_unused]] const bool registered = (RegisterClass<TIntegerField>(), true);
} // namespace

} // namespace zel
