/*
 * Registers TForm during static initialisation and leaves all construction work to TCustomForm.
 */
#include <zel/platform/ui/TForm.h>

#include <zel/platform/core/ClassRegistry.h>

namespace zel {

TForm::TForm(TComponent *AOwner)
    : TCustomForm(AOwner)
{}

namespace {

[[maybe_unused]] const bool registered = (RegisterClass<TForm>(), true);

} // namespace

} // namespace zel
