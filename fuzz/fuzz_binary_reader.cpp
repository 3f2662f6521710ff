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

// Other writers' encodings (wider integer tags, tag 6 holding UTF-8, wide strings, doubles, an
// empty prefix byte, NaN payloads) come back as ours, so the bytes may differ; the text may not:
// text -> binary -> text is the identity on every text that binary -> text gives.
void checkTextForm(const QByteArray &bytes)
{
    QByteArray text;
    try {
        text = convert(binaryToText, bytes);
    } catch (const zel::EReadError &) {
        return;
    }
    const QByteArray again = convert(binaryToText, convert(textToBinary, text));
    if (again != text) {
        std::fprintf(stderr, "text -> binary -> text changed the text\n");
        std::abort();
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
