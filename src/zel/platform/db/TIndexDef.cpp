/*
 * Constructs an index definition as an item of its collection.
 */
#include <zel/platform/db/TIndexDef.h>

namespace zel {

TIndexDef::TIndexDef(TCollection *Collection)
    : TCollectionItem(Collection)
{}

} // namespace zel
