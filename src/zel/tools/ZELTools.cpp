#include <zel/tools/ZELTools.h>

#include <zel/platform/core/ClassRegistry.h>

namespace zel {
namespace {

// Runs before main in every program that links the package: the library is linked whole, so
// this object file is never dropped for want of a reference.
[[maybe_unused]] const bool registered =
    (RegisterClass<KQListComponents>(), RegisterClass<KQTextFile>(), true);

} // namespace
} // namespace zel
