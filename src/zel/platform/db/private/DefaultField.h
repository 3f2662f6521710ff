#pragma once

#include <zel/platform/db/TField.h>

#include <memory>

namespace zel {

// The field a dataset without persistent fields makes for a column of type: of the class that
// holds it (TIntegerField, TBCDField, TMemoField, ...).
std::unique_ptr<TField> MakeDefaultField(TFieldType type);

} // namespace zel
