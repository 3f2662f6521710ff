#include <zel/platform/core/Exceptions.h>
#include <zel/platform/core/ObjectBinaryToText.h>
#include <zel/platform/core/ObjectTextToBinary.h>
#include <zel/platform/core/TMemoryStream.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

QByteArray toBinary(const QByteArray &text)
{
    zel::TMemoryStream input(text);
    zel::TMemoryStream output;
    zel::ObjectTextToBinary(input, output);
    return output.Bytes();
}

QByteArray toText(const QByteArray &binary, zel::TextFormStyle style)
{
    zel::TMemoryStream input(binary);
    zel::TMemoryStream output;
    zel::TextFormOptions options;
    options.style = style;
    zel::ObjectBinaryToText(input, output, options);
    return output.Bytes();
}

const zel::TextFormStyle styles[] = {zel::TextFormStyle::Classic, zel::TextFormStyle::Lazarus};

} // namespace

// Arbitrary bytes as text. What converts is a stream our writer produced, so its text form must
// give back exactly the same bytes; any exception past the first conversion is a fault.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray text(reinterpret_cast<const char *>(data), qsizetype(size));
    QByteArray binary;
    try {
        binary = toBinary(text);
    } catch (const zel::EReadError &) {
        return 0;
    }
    for (const zel::TextFormStyle style : styles)
        if (toBinary(toText(binary, style)) != binary) {
            std::fprintf(stderr, "binary -> text -> binary changed the stream\n");
            std::abort();
        }
    return 0;
}
