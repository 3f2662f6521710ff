#include <zel/platform/db/TSmallintField.h>

#include <zel/platform/core/ClassRegistry.h>

namespace zel {

namespace {
// Registers TSmallintField with the class registry while the program's statics are initialized.
[[maybe_unused]] const bool registered = (RegisterClass<TSmallintField>(), true);
} // namespace

} // namespace zel
