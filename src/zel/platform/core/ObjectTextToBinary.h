#pragma once

#include "TStream.h"

namespace zel {

// Converts the text form of a component description (object Form1: TForm1 ... end), UTF-8 from
// the input's position to its end, to the binary stream format. Malformed text raises
// EReadError naming what was expected at which line and column; the output is written only
// when the whole text converts.
void ObjectTextToBinary(TStream &input, TStream &output);

} // namespace zel
