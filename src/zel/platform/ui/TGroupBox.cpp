/*
 * Registers TGroupBox during static initialisation and switches on SetClickOnMouse for each one
 * constructed.
 */
#include <zel/platform/ui/TGroupBox.h>

#include <zel/platform/core/ClassRegistry.h>

namespace zel {

namespace {
[[maybe_unused]] const bool registered = (RegisterClass<TGroupBox>(), true);
} // namespace

TGroupBox::TGroupBox(TComponent *AOwner)
    : TCustomGroupBox(AOwner)
{
    SetClickOnMouse(true);
}

} // namespace zel
