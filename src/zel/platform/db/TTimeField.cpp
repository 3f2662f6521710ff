#include <zel/platform/db/TTimeField.h>

#include <zel/platform/core/ClassRegistry.h>

namespace zel {

namespace {
// Registers TTimeField with the class registry during static initialization.
[[maybe_unused]] const bool registered = (RegisterClass<TTimeField>(), true);
} // namespace

} // namespace zel
