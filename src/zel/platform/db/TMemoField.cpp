/*
 * Registers TMemoField with the class registry during static initialization.
 */
#include <zel/platform/db/TMemoField.h>

#include <zel/platform/core/ClassRegistry.h>

namespace zel {

namespace {
[[maybe_unused]] const bool registered = (RegisterClass<TMemoField>(), true);
} // namespace

} // namespace zel
