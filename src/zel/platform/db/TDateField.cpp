/*
 * Registers TDateField with the class registry while the program's statics are initialised.
 */
#include <zel/platform/db/TDateField.h>

#include <zel/platform/core/ClassRegistry.h>

namespace zel {

namespace {
[[maybe_unused]] const bool registered = (RegisterClass<TDateField>(), true);
} // namespace

} // namespace zel
