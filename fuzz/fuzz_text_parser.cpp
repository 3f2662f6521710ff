#include <zel/platform/core/Exceptions.h>
#include <zel/platform/core/ObjectBinaryToText.h>
#include <zel/platform/core/ObjectTextToBinary.h>
#include <zel/platform/core/TMemoryStream.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

void textToBinary(zel::TStream &input, zel::TStream &output)
{
    zel::ObjectTextToBinary(input, output);
}

void binaryToText(zel::TStream &input, zel::TStream &output)
{
    zel::ObjectBinaryToText(input, output);
}

QByteArray convert(void (*conversion)(zel::TStream &, zel::TStream &), const QByteArray &bytes)
{
    zel::TMemoryStream input(bytes);
    zel::TMemoryStream output;
    conversion(input, output);
    return output.Bytes();
}

} // namespace

// Arbitrary bytes as text. What converts is a stream our writer produced, so its text form must
// give back exactly the same bytes; any exception past the first conversion is a fault.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray text(reinterpret_cast<const char *>(data), qsizetype(size));
    QByteArray binary;
    try {
        binary = convert(textToBinary, text);
    } catch (const zel::EReadError &) {
        return 0;
    }
    const QByteArray again = convert(textToBinary, convert(binaryToText, binary));
    if (again != binary) {
        std::fprintf(stderr, "binary -> text -> binary changed the stream\n");
        std::abort();
    }
    return 0;
}
