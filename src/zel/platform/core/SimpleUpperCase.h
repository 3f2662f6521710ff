#pragma once

#include <QString>

namespace zel {

// text with each character in capitals by Unicode's one-to-one mapping ("é" -> "É", "œ" -> "Œ";
// "ß" stays), the mapping Firebird's UPPER applies to UTF8 text. Unlike QString::toUpper it never
// changes the length, so that a text and its capitals hold the same characters one for one.
QString SimpleUpperCase(const QString &text);

} // namespace zel
