/*
 * Passes the owner on to TComponent; subclasses do the serving.
 */
#include <zel/platform/db/TCustomProvider.h>

namespace zel {

TCustomProvider::TCustomProvider(TComponent *AOwner)
    : TComponent(AOwner)
{}

} // namespace zel
