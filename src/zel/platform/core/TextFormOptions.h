#pragma once

#include "CodePage.h"

#include <optional>

namespace zel {

struct TextFormOptions
{
    // The code page of bytes that are not valid UTF-8: in the text, which is otherwise refused,
    // and in the short and long strings of a binary stream, which are otherwise Windows-1252.
    std::optional<CodePage> codePage;
};

} // namespace zel
