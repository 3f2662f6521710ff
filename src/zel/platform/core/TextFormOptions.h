#pragma once

#include <zel/platform/core/CodePage.h>

#include <optional>

namespace zel {

enum class TextFormStyle {
    // As the classic IDE writes .dfm files: strings in pieces of 64 characters with every
    // non-ASCII character, quote and control character as a #n code per UTF-16 unit, lists and
    // binary data closed on their last line, floats with 18 decimals.
    Classic,
    // As the Free Pascal tools and Lazarus write: raw UTF-8 between quotes, strings on one line,
    // lists and binary data closed on a line of their own, floats in their shortest exact form.
    Lazarus,
};

struct TextFormOptions
{
    // The layout that the binary-to-text conversion writes.
    TextFormStyle style = TextFormStyle::Classic;
    // The code page of bytes that are not valid UTF-8: in the text, which is otherwise refused,
    // and in the short and long strings of a binary stream, which are otherwise Windows-1252.
    std::optional<CodePage> codePage;
};

} // namespace zel
