#pragma once

#include <zel/platform/core/TStream.h>
#include <zel/platform/core/TextFormOptions.h>

namespace zel {

// Converts the text form of a component description (object Form1: TForm1 ... end), UTF-8 from
// the input's position to its end (or, when the options name a code page and the text is not
// valid UTF-8, in that code page), to the binary stream format. Malformed text raises
// EReadError naming what was expected at which line and column; the output is written only
// when the whole text converts.
void ObjectTextToBinary(TStream &input, TStream &output, const TextFormOptions &options = {});

} // namespace zel
