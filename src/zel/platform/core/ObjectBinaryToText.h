#pragma once

#include <zel/platform/core/TStream.h>
#include <zel/platform/core/TextFormOptions.h>

namespace zel {

// Converts one component image in the binary stream format, from the input's position to its
// end, to its text form in UTF-8, in the layout of the options' style. A malformed image raises
// EReadError naming what was expected at which byte; the output is written only when the whole
// image converts.
void ObjectBinaryToText(TStream &input, TStream &output, const TextFormOptions &options = {});

} // namespace zel
