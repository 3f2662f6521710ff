#include <zel/platform/core/TWriter.h>

#include <cfloat>
#include <cstring>

namespace zel {

// The stream's extended values are x87 80-bit numbers, which long double is on this platform.
static_assert(LDBL_MANT_DIG == 64 && sizeof(long double) >= 10,
              "long double must be the x87 extended type");

void EncodeExtended(long double value, unsigned char bytes[10])
{
    unsigned char raw[sizeof(long double)] = {};
    std::memcpy(raw, &value, sizeof value);
    std::memcpy(bytes, raw, 10);
}

long double DecodeExtended(const unsigned char bytes[10])
{
    unsigned char raw[sizeof(long double)] = {};
    std::memcpy(raw, bytes, 10);
    // Encodings the x87 no longer accepts (unnormals, pseudo-NaNs) read as NaN, not as garbage.
    const unsigned exponent = (raw[9] & 0x7F) << 8 | raw[8];
    const bool integerBit = raw[7] & 0x80;
    if (exponent != 0 && !integerBit)
        return __builtin_nanl("");
    long double value;
    std::memcpy(&value, raw, sizeof value);
    return value;
}

} // namespace zel
