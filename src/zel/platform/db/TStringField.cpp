#include <zel/platform/db/TStringField.h>

#include <zel/platform/core/ClassRegistry.h>

namespace zel {

namespace {
// Registers TStringField with the class registry while the program's statics are initialized.
[[maybe_unused]] const bool registered = (RegisterClass<TStringField>(), true);
} // namespace

} // namespace zel
