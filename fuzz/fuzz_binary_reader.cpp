#include <zel/platform/core/Exceptions.h>
#include <zel/platform/core/ObjectBinaryToText.h>
#include <zel/platform/core/ObjectTextToBinary.h>
#include <zel/platform/core/TComponent.h>
#include <zel/platform/core/TMemoryStream.h>

#include <QApplication>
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

// Other writers' encodings (wider integer tags, tag 6 holding UTF-8, wide strings, doubles, an
// empty prefix byte, NaN payloads) come back as ours, so the bytes may differ; the text may not:
// text -> binary -> text is the identity on every text that binary -> text gives.
void checkTextForm(const QByteArray &bytes)
{
    for (const zel::TextFormStyle style : styles) {
        QByteArray text;
        try {
            text = toText(bytes, style);
        } catch (const zel::EReadError &) {
            return;
        }
        if (toText(toBinary(text), style) != text) {
            std::fprintf(stderr, "text -> binary -> text changed the text\n");
            std::abort();
        }
    }
}

// The component reader must turn any bytes into a component or an exception, never a crash.
void checkComponentReader(const QByteArray &bytes)
{
    zel::TMemoryStream stream(bytes);
    try {
        delete stream.ReadComponent(nullptr);
    } catch (const zel::Exception &) {
    }
}

} // namespace

// Components the reader creates may be widgets, which need an application object.
extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "fuzz_binary_reader";
    static char *argv[] = {name, nullptr};
    static QApplication application(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    checkTextForm(bytes);
    checkComponentReader(bytes);
    return 0;
}
