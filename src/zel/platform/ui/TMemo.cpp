/*
 * Registers TMemo during static initialisation; its constructor only hands the owner to
 * TCustomMemo.
 */
#include <zel/platform/ui/TMemo.h>

#include <zel/platform/core/ClassRegistry.h>

namespace zel {

namespace {
[[maybe_unused]] const bool registered = (RegisterClass<TMemo>(), true);
} // namespace

TMemo::TMemo(TComponent *AOwner)
    : TCustomMemo(AOwner)
{}

} // namespace zel
