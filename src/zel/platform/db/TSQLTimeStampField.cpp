#include <zel/platform/db/TSQLTimeStampField.h>

#include <zel/platform/core/ClassRegistry.h>

namespace zel {

namespace {
// Registers TSQLTimeStampField with the class registry while the program's statics are
// initialized.
[[maybe_unused]] const bool registered = (RegisterClass<TSQLTimeStampField>(), true);
} // namespace

} // namespace zel
