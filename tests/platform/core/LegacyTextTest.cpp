/*
 * Checks how form text and binary streams are read when their strings are in an 8-bit code page
 * instead of UTF-8. Small helpers run the two converters over memory streams, and a hand-built
 * binary image puts chosen raw bytes in front of the reader. The tests go from CodePage alone,
 * through TReader with and without a code page, to a whole legacy form converted in both
 * directions. Bytes that form valid UTF-8 are taken as such; the code page decides only for the
 * others.
 */
#include <support/TestPaths.h>

#include <zel/platform/core/CodePage.h>
#include <zel/platform/core/Exceptions.h>
#include <zel/platform/core/ObjectBinaryToText.h>
#include <zel/platform/core/ObjectTextToBinary.h>
#include <zel/platform/core/TMemoryStream.h>
#include <zel/platform/core/TReader.h>
#include <zel/platform/core/TWriter.h>

#include <gtest/gtest.h>

using namespace zel;
using namespace zel::test;

namespace {

// Each call uses fresh streams, so no position or content carries over. Errors from the converter
// pass through to the caller, which the refusal test below relies on.
QByteArray toBinary(const QByteArray &text, const TextFormOptions &options = {})
{
    TMemoryStream input(text);
    TMemoryStream output;
    ObjectTextToBinary(input, output, options);
    return output.Bytes();
}

QByteArray toText(const QByteArray &binary, const TextFormOptions &options = {})
{
    TMemoryStream input(binary);
    TMemoryStream output;
    ObjectBinaryToText(input, output, options);
    return output.Bytes();
}

TextFormOptions withCodePage(const char *name)
{
    TextFormOptions options;
    options.codePage = CodePage(QString::fromLatin1(name));
    return options;
}

// An image of Root: TRoot whose only property S is a short string of these raw bytes.
QByteArray rawStringImage(const QByteArray &bytes)
{
    TMemoryStream memory;
    TWriter writer(memory);
    writer.WriteSignature();
    writer.WriteStr(QStringLiteral("TRoot"));
    writer.WriteStr(QStringLiteral("Root"));
    writer.WriteStr(QStringLiteral("S"));
    // Type tag, length and characters are written separately so that the bytes reach the stream
    // exactly as given, without being encoded from a QString. The length takes one byte, so the
    // helper suits at most 255 bytes; six Cyrillic letters give a length of 6.
    writer.WriteValue(TValueType::vaString);
    const char length = char(bytes.size());
    writer.WriteRawBytes(&length, 1);
    writer.WriteRawBytes(bytes.constData(), bytes.size());
    // The first end closes the property list of Root, the second its empty list of children.
    writer.WriteListEnd();
    writer.WriteListEnd();
    return memory.Bytes();
}

} // namespace

TEST(LegacyText, CodePagesAreFoundByTheirCommonNames)
{
    EXPECT_EQ(CodePage().Name(), QStringLiteral("windows-1252"));
    EXPECT_EQ(CodePage(QStringLiteral("cp1251")).Name(), QStringLiteral("windows-1251"));
    EXPECT_EQ(CodePage(QStringLiteral("CP1250")).Decode("\x8A"), QStringLiteral("\u0160"));
    EXPECT_EQ(CodePage(QStringLiteral("koi8-r")).Decode("\xF0"), QStringLiteral("\u041F"));
    try {
        CodePage(QStringLiteral("cp9999"));
        // Reached only if the constructor did not throw; without it the test would pass when the
        // name is accepted.
        ADD_FAILURE() << "an unknown code page is refused";
    } catch (const EConvertError &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Unknown code page cp9999; give a name such as "
                                              "cp1252, cp1251 or koi8-r"));
    }
}

TEST(LegacyText, UtfEightWinsOverTheCodePageWhenTheBytesAreValid)
{
    const CodePage cyrillic(QStringLiteral("cp1251"));
    // C3 A9 is valid UTF-8 for U+00E9 and wins, though cp1251 would read it as two characters. In
    // the next line CF opens a two-byte sequence but F0 cannot continue it, so cp1251 decodes all
    // three bytes.
    EXPECT_EQ(cyrillic.DecodeUtf8OrThis("P\xC3\xA9riode"), QStringLiteral("P\u00E9riode"));
    EXPECT_EQ(cyrillic.DecodeUtf8OrThis("\xCF\xF0\xE8"), QStringLiteral("\u041F\u0440\u0438"));
    EXPECT_EQ(CodePage().DecodeUtf8OrThis("\x80\x81"), QStringLiteral("\u20AC\u0081"))
        << "Windows-1252 keeps its unassigned bytes as their C1 code points";
}

TEST(LegacyText, TheReaderDecodesStoredStringsInItsCodePage)
{
    const QByteArray image = rawStringImage("\xCF\xF0\xE8\xE2\xE5\xF2");
    const auto readS = [&](const CodePage *codePage) {
        TMemoryStream stream(image);
        TReader reader(stream);
        if (codePage)
            reader.SetCodePage(*codePage);
        reader.ReadSignature();
        // The three reads skip the class name, the object name and the property name, which leaves
        // the reader at the value of S.
        reader.ReadStr();
        reader.ReadStr();
        reader.ReadStr();
        return reader.ReadString();
    };
    const CodePage cyrillic(QStringLiteral("cp1251"));
    EXPECT_EQ(readS(&cyrillic), QStringLiteral("\u041F\u0440\u0438\u0432\u0435\u0442"));
    // With no code page set, the same bytes come out as Windows-1252: CF is U+00CF here but U+041F
    // under cp1251.
    EXPECT_EQ(readS(nullptr), QStringLiteral("\u00CF\u00F0\u00E8\u00E2\u00E5\u00F2"));

    // The text form writes these letters as decimal character codes, so U+041F becomes #1055 and
    // no quotes are needed.
    EXPECT_EQ(toText(image, withCodePage("cp1251")),
              "object Root: TRoot\n  S = #1055#1088#1080#1074#1077#1090\nend\n");
}

// A form saved by the classic IDE before it wrote Unicode: raw Windows-1252 bytes in quotes.
TEST(LegacyText, AFormInALegacyCodePageReadsWithItsCodePageNamed)
{
    const QByteArray legacy = ReadDataFile(QStringLiteral("forms-legacy/acbr-TrocoTeste1.dfm"));
    try {
        toBinary(legacy);
        ADD_FAILURE() << "text that is not UTF-8 is refused without a code page";
    } catch (const EReadError &e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("--codepage")))
            << e.Message().toStdString();
    }

    const QByteArray binary = toBinary(legacy, withCodePage("cp1252"));
    // The expected text is the source with each raw E9 in these two captions moved out of the
    // quotes as #233, its decimal value. The literals are split because the d after \xE9 would be
    // read as another hex digit.
    QByteArray expected = legacy;
    expected.replace("'Lista de C\xE9"
                     "dulas e Moedas'",
                     "'Lista de C'#233'dulas e Moedas'");
    expected.replace("'C\xE9"
                     "dula'",
                     "'C'#233'dula'");
    EXPECT_EQ(toText(binary), expected);
    // No code page is passed here: the codes spell out the characters, so the text no longer
    // depends on one.
    EXPECT_EQ(toBinary(expected), binary) << "the #n codes read back as the same characters";
    QByteArray asUtf8 = legacy;
    // In cp1251 the byte E9 is U+0439, which is D0 B9 in UTF-8. Reading the legacy bytes as cp1251
    // must therefore give the same binary as this UTF-8 text.
    asUtf8.replace('\xE9', "\xD0\xB9");
    EXPECT_EQ(toBinary(legacy, withCodePage("cp1251")), toBinary(asUtf8))
        << "the code page decides what the bytes mean";
}
