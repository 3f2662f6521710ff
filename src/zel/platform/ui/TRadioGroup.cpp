/*
 * Registers TRadioGroup during static initialisation; its constructor only hands the owner to
 * TCustomRadioGroup.
 */
#include <zel/platform/ui/TRadioGroup.h>

#include <zel/platform/core/ClassRegistry.h>

namespace zel {

namespace {
[[maybe_unused]] const bool registered = (RegisterClass<TRadioGroup>(), true);
} // namespace

TRadioGroup::TRadioGroup(TComponent *AOwner)
    : TCustomRadioGroup(AOwner)
{}

} // namespace zel
