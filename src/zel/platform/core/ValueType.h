#pragma once

#include <QtGlobal>

namespace zel {

// The value tags of the binary component stream.
enum class TValueType : quint8 {
    vaNull = 0,
    vaList = 1,
    vaInt8 = 2,
    vaInt16 = 3,
    vaInt32 = 4,
    vaExtended = 5,
    vaString = 6,
    vaIdent = 7,
    vaFalse = 8,
    vaTrue = 9,
    vaBinary = 10,
    vaSet = 11,
    vaLString = 12,
    vaNil = 13,
    vaCollection = 14,
    vaSingle = 15,
    vaCurrency = 16,
    vaDate = 17,
    vaWString = 18,
    vaInt64 = 19,
    vaUTF8String = 20,
    vaDouble = 21,
};

constexpr quint8 MaxValueType = quint8(TValueType::vaDouble);

// Flags of a child component's prefix byte (0xF0 | flags).
enum TFilerFlag : quint8 { ffInherited = 0x01, ffChildPos = 0x02, ffInline = 0x04 };

} // namespace zel
