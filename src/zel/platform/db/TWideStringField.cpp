#include <zel/platform/db/TWideStringField.h>

#include <zel/platform/core/ClassRegistry.h>

namespace zel {

namespace {
// Registers TWideStringField with the class registry while the program's statics are initialized.
[[maybe_unused]] const bool registered = (RegisterClass<TWideStringField>(), true);
} // namespace

} // namespace zel
