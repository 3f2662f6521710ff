/*
 * Registers TFMTBCDField with the class registry through a static initialised at start-up.
 */
#include <zel/platform/db/TFMTBCDField.h>

#include <zel/platform/core/ClassRegistry.h>

namespace zel {

namespace {
[[maybe_unused]] const bool registered = (RegisterClass<TFMTBCDField>(), true);
} // namespace

} // namespace zel
