/*
 * Tests the conversion between binary component images and their text form, in both directions.
 * Stored vectors come as a .bin and a .txt of the same component, and images written by TWriter
 * cover the single value kinds, headers and layouts. toText() and toBinary() run a conversion that
 * should succeed; errorOf() runs one that may fail and returns its message. No classes are
 * registered here: the conversions work on tags and names alone, so invented classes such as TRoot
 * will do. The last tests pin the wording and the byte or line and column of each error.
 */
#include <support/TestPaths.h>

#include <zel/platform/core/Exceptions.h>
#include <zel/platform/core/ObjectBinaryToText.h>
#include <zel/platform/core/ObjectTextToBinary.h>
#include <zel/platform/core/TMemoryStream.h>
#include <zel/platform/core/TWriter.h>

#include <QRegularExpression>
#include <QtEndian>
#include <functional>
#include <gtest/gtest.h>
#include <limits>

using namespace zel;
using namespace zel::test;

namespace {

using WriteProc = std::function<void(TWriter &)>;

// Each name stands for a pair of files, such as vectors/form.bin and vectors/form.txt.
const char *const vectorNames[] = {"binary", "collection", "form", "ints", "nested", "strings"};

QByteArray toText(const QByteArray &binary, TextFormStyle style = TextFormStyle::Classic)
{
    TMemoryStream input(binary);
    TMemoryStream output;
    TextFormOptions options;
    options.style = style;
    ObjectBinaryToText(input, output, options);
    return output.Bytes();
}

QByteArray toBinary(const QByteArray &text)
{
    TMemoryStream input(text);
    TMemoryStream output;
    ObjectTextToBinary(input, output);
    return output.Bytes();
}

// A string value too long for one line, as the classic IDE splits it: on the lines after the
// property, in pieces of 64 characters joined by '+'.
QByteArray classicPieces(const QByteArray &text)
{
    // 255 characters give pieces of 64, 64, 64 and 63; 256 give four full ones. The result starts
    // with a line break, so after "P = " the first line ends in a space. Only plain characters can
    // go through here, since nothing is escaped.
    QByteArrayList pieces;
    for (qsizetype i = 0; i < text.size(); i += 64)
        pieces.append("'" + text.mid(i, 64) + "'");
    return "\n    " + pieces.join(" +\n    ");
}

// Together with binaryToText this gives both conversions the same signature, so errorOf can take
// either one as a function pointer.
void textToBinary(TStream &input, TStream &output)
{
    ObjectTextToBinary(input, output);
}

void binaryToText(TStream &input, TStream &output)
{
    ObjectBinaryToText(input, output);
}

// The message of the EReadError a conversion raises, or an empty string when it succeeds.
QString errorOf(void (*convert)(TStream &, TStream &), const QByteArray &bytes)
{
    TMemoryStream input(bytes);
    TMemoryStream output;
    try {
        convert(input, output);
    } catch (const EReadError &e) {
        // The output must still be empty when the error is raised, so a caller never gets half a
        // result. The check does not stop the function, and the message is returned either way.
        EXPECT_EQ(output.Size(), 0) << "nothing is written when the input is malformed";
        return e.Message();
    }
    return {};
}

// Applied to both sides of a comparison, so that spaces before a line break do not count. Only
// spaces are cut, not tabs or carriage returns.
QByteArray withoutTrailingSpaces(const QByteArray &text)
{
    QByteArrayList lines = text.split('\n');
    for (QByteArray &line : lines)
        while (line.endsWith(' '))
            line.chop(1);
    return lines.join('\n');
}

QByteArray vector(const char *name, const char *extension)
{
    return ReadDataFile(
        QStringLiteral("vectors/%1.%2").arg(QLatin1String(name), QLatin1String(extension)));
}

// Collects whatever the procedure writes, with no signature or frame around it. image() and
// utf8Value() both build on it.
QByteArray stream(const WriteProc &write)
{
    TMemoryStream memory;
    TWriter writer(memory);
    write(writer);
    return memory.Bytes();
}

// An image of Root: TRoot whose properties and children the two procedures write.
QByteArray image(const WriteProc &properties, const WriteProc &children = {})
{
    return stream([&](TWriter &w) {
        w.WriteSignature();
        w.WriteStr(QStringLiteral("TRoot"));
        w.WriteStr(QStringLiteral("Root"));
        properties(w);
        // Ends the properties; the last WriteListEnd ends the children. Both are needed even when
        // a list is empty.
        w.WriteListEnd();
        if (children)
            children(w);
        w.WriteListEnd();
    });
}

// An image whose only property P holds the value written by value.
QByteArray valueImage(const WriteProc &value)
{
    // Pairs with valueText(): the two describe the same component in binary and in text, so a test
    // only has to supply the value in both forms.
    return image([&](TWriter &w) {
        w.WriteStr(QStringLiteral("P"));
        value(w);
    });
}

QByteArray valueText(const QByteArray &value)
{
    return "object Root: TRoot\n  P = " + value + "\nend\n";
}

// Writes the wide tag by hand. A lone surrogate such as 0xD800 cannot be stored as UTF-8, so the
// conversion from text must itself use this encoding for it, and a test compares the two.
void writeWide(TWriter &w, const QString &text)
{
    w.WriteValue(TValueType::vaWString);
    // The length counts 16-bit units, not bytes or characters: U+1F600 is one character but counts
    // as 2 and takes 4 bytes.
    const qint32 length = qToLittleEndian(qint32(text.size()));
    w.WriteRawBytes(&length, 4);
    for (const QChar c : text) {
        const quint16 unit = qToLittleEndian(c.unicode());
        w.WriteRawBytes(&unit, 2);
    }
}

// An item is its properties between a list begin and a list end. The collection tag before the
// first item and the list end after the last are left to the caller.
void writeCollectionItem(TWriter &w, const WriteProc &properties)
{
    w.WriteListBegin();
    properties(w);
    w.WriteListEnd();
}

// The bytes of a string value alone, tag and length included, ready to be patched into a vector.
QByteArray utf8Value(const QString &text)
{
    return stream([&](TWriter &w) { w.WriteString(text); });
}

// Looks for a position such as " at byte 12" anywhere in the message.
bool hasPosition(const QString &message, const char *unit)
{
    return message.contains(
        QRegularExpression(QStringLiteral(" at %1 \\d+").arg(QLatin1String(unit))));
}

} // namespace

// The independent implementation writes "Période" as raw UTF-8 under tag 6 and, in its text,
// as the bytes #195#169. We read the bytes as UTF-8 and write the character itself in the layout
// of the Free Pascal tools, and in text #n is a code point, so its #195#169 reads as the two
// characters U+00C3 U+00A9.
TEST(TextForm, VectorsConvertToTheirTextForm)
{
    for (const char *name : vectorNames) {
        QByteArray expected = withoutTrailingSpaces(vector(name, "txt"));
        if (qstrcmp(name, "strings") == 0) {
            const QByteArray theirs = "'P'#195#169'riode'";
            // The word occurs in two properties. The count makes sure that the replacement below
            // changes both and that the vector still holds what the test assumes.
            ASSERT_EQ(expected.count(theirs), 2);
            expected.replace(theirs, "'P\xC3\xA9riode'");
        }
        // The .txt files are in the Lazarus layout, so that style is asked for instead of toText's
        // default.
        EXPECT_EQ(withoutTrailingSpaces(toText(vector(name, "bin"), TextFormStyle::Lazarus)),
                  expected)
            << name;
    }
}

TEST(TextForm, VectorTextsConvertToTheirBinaries)
{
    for (const char *name : vectorNames) {
        QByteArray expected = vector(name, "bin");
        if (qstrcmp(name, "strings") == 0) {
            const QByteArray theirs("\x06\x08P\xC3\xA9riode");
            ASSERT_EQ(expected.count(theirs), 2);
            // Each of the two characters takes two bytes in UTF-8, so the stored length grows from
            // 8 to 10.
            expected.replace(theirs, utf8Value(QStringLiteral("P\u00C3\u00A9riode")));
        }
        EXPECT_EQ(toBinary(vector(name, "txt")), expected) << name;
    }
}

TEST(TextForm, VectorsComeBackThroughTheirTextForm)
{
    for (const char *name : vectorNames) {
        QByteArray expected = vector(name, "bin");
        if (qstrcmp(name, "strings") == 0) {
            const QByteArray theirs("\x06\x08P\xC3\xA9riode");
            ASSERT_EQ(expected.count(theirs), 2);
            // Here the text comes from our own converter, which has already read the two bytes as
            // one é. The word therefore returns intact and only its tag and length field change.
            expected.replace(theirs, utf8Value(QStringLiteral("P\u00E9riode")));
        }
        // The styles differ in layout only, so both texts must lead to the same binary.
        for (const TextFormStyle style : {TextFormStyle::Classic, TextFormStyle::Lazarus})
            EXPECT_EQ(toBinary(toText(vector(name, "bin"), style)), expected) << name;
    }
}

TEST(TextForm, EveryValueTagComesBackThroughItsTextForm)
{
    using limits = std::numeric_limits<long double>;
    // These helpers take a value and return the procedure that writes it. The value is captured by
    // copy because the procedure runs later, when the table is walked.
    const auto integer = [](qint64 v) { return [v](TWriter &w) { w.WriteInteger(v); }; };
    const auto extended = [](long double v) { return [v](TWriter &w) { w.WriteFloat(v); }; };
    // Strings are UTF-16, so a character beyond 16 bits shows up as two codes: U+1F600 is 0xD83D
    // 0xDE00, written #55357#56832.
    const auto string = [](const QString &v) { return [v](TWriter &w) { w.WriteString(v); }; };
    // False, True, nil and Null go through WriteIdent as well. The round trip compares bytes, so
    // WriteIdent has to store them just as the conversion from text does, and the next tests show
    // that to be the boolean form for True.
    const auto ident = [](const char *v) {
        return [v](TWriter &w) { w.WriteIdent(QString::fromUtf8(v)); };
    };
    // Takes the raw 64-bit integer, the value times 10000, and the text shows those same digits
    // with a c after them: 12345 stands for 1.2345.
    const auto currency = [](qint64 v) { return [v](TWriter &w) { w.WriteCurrency(v); }; };
    // One byte more than the 32 that fit on a line of hexadecimal data. The last byte is 32 * 7 =
    // 224, so the second line is just E0 and the closing brace.
    QByteArray bytes33;
    for (int i = 0; i < 33; ++i)
        bytes33.append(char(i * 7));
    struct Case
    {
        WriteProc value;
        QByteArray text;
    };
    // Floats get 18 decimals when that is enough to read the same value back. 1.23456789e-10 needs
    // exactly 18 and is written out, while 1.234567891e-10 needs 19 and takes an exponent. One
    // third gets 20 digits because 18 would lose its last bits. The suffixes s, d and c keep
    // single, date and currency apart from a plain float, including on INF and NAN. The limits
    // expect long double to be the 80-bit extended type.
    const std::vector<Case> cases{
        {integer(-128), "-128"},
        {integer(300), "300"},
        {integer(-100000), "-100000"},
        {integer(5000000000), "5000000000"},
        {integer(std::numeric_limits<qint64>::min()), "-9223372036854775808"},
        {extended(1.5L), "1.500000000000000000"},
        {extended(100), "100.000000000000000000"},
        {extended(0.1L), "0.100000000000000000"},
        {extended(-338.6666666666667L), "-338.666666666666700000"},
        {extended(0.4152777777781012L), "0.415277777778101200"},
        {extended(1234567890123456), "1234567890123456.000000000000000000"},
        {extended(1.0L / 3), "0.33333333333333333334"},
        {extended(1e-5L), "0.000010000000000000"},
        {extended(1.23456789e-10L), "0.000000000123456789"},
        {extended(1.234567891e-10L), "1.234567891e-10"},
        {extended(-0.0L), "-0.000000000000000000"},
        {extended(1e20L), "1e+20"},
        {extended(limits::denorm_min()), "4e-4951"},
        {extended(limits::max()), "1.189731495357231765e+4932"},
        {extended(limits::infinity()), "+INF"},
        {extended(-limits::infinity()), "-INF"},
        {extended(limits::quiet_NaN()), "+NAN"},
        {extended(-limits::quiet_NaN()), "-NAN"},
        {[](TWriter &w) { w.WriteSingle(1.5f); }, "1.500000000000000000s"},
        {[](TWriter &w) { w.WriteSingle(0.1f); }, "0.100000001490116100s"},
        {[](TWriter &w) { w.WriteSingle(-std::numeric_limits<float>::infinity()); }, "-INFs"},
        {[](TWriter &w) { w.WriteDate(45000.25); }, "45000.250000000000000000d"},
        {[](TWriter &w) { w.WriteDate(std::numeric_limits<double>::quiet_NaN()); }, "+NANd"},
        {currency(0), "0c"},
        {currency(1), "1c"},
        {currency(10000), "10000c"},
        {currency(12345), "12345c"},
        {currency(-10000), "-10000c"},
        {currency(std::numeric_limits<qint64>::max()), "9223372036854775807c"},
        {currency(std::numeric_limits<qint64>::min()), "-9223372036854775808c"},
        {string(QString()), "''"},
        {string(QStringLiteral("It's")), "'It'#39's'"},
        {string(QStringLiteral("a\tb\r\nc")), "'a'#9'b'#13#10'c'"},
        {string(QString(QChar(0))), "#0"},
        {string(QString(64, u'w')), '\'' + QByteArray(64, 'w') + '\''},
        {string(QString(255, u'x')), classicPieces(QByteArray(255, 'x'))},
        {string(QString(256, u'y')), classicPieces(QByteArray(256, 'y'))},
        {string(QString(63, u'z') + QStringLiteral("\u00E9'z")),
         "\n    '" + QByteArray(63, 'z') + "'#233 +\n    #39'z'"},
        {string(QStringLiteral("P\u00E9riode")), "'P'#233'riode'"},
        {string(QStringLiteral("\U0001F600!")), "#55357#56832'!'"},
        {string(QStringLiteral("\uFEFFlo")), "#65279'lo'"},
        {[](TWriter &w) { writeWide(w, QString(QChar(0xD800))); }, "#55296"},
        {ident("Form1.Source1"), "Form1.Source1"},
        {ident("\u00C9t\u00E9"), "\u00C9t\u00E9"},
        {ident("False"), "False"},
        {ident("True"), "True"},
        {ident("nil"), "nil"},
        {ident("Null"), "Null"},
        {[](TWriter &w) { w.WriteBinary(QByteArray()); }, "{}"},
        {[&](TWriter &w) { w.WriteBinary(bytes33); },
         "{\n    " + bytes33.left(32).toHex().toUpper() + "\n    " +
             bytes33.mid(32).toHex().toUpper() + "}"},
        {[](TWriter &w) { w.WriteSet({}); }, "[]"},
        {[](TWriter &w) {
             // Members made of digits appear as bare numbers; 255 is the highest a set can hold.
             w.WriteSet({QStringLiteral("0"), QStringLiteral("3"), QStringLiteral("255")});
         },
         "[0, 3, 255]"},
        {[](TWriter &w) {
             w.WriteSet({QStringLiteral("akLeft"), QStringLiteral("akTop")});
         },
         "[akLeft, akTop]"},
        {[](TWriter &w) {
             w.WriteListBegin();
             w.WriteListEnd();
         },
         "()"},
        {[](TWriter &w) {
             // Each level is indented two more spaces, and a closing bracket stays on the line of
             // the last element. Binary data inside a list starts on its own line.
             w.WriteListBegin();
             w.WriteString(QStringLiteral("a"));
             w.WriteListBegin();
             w.WriteInteger(1);
             w.WriteBinary(QByteArray("\x01\xFF", 2));
             w.WriteListEnd();
             w.WriteIdent(QStringLiteral("nil"));
             w.WriteListEnd();
         },
         "(\n    'a'\n    (\n      1\n      {\n        01FF})\n    nil)"},
        {[](TWriter &w) {
             // The collection tag opens the list by itself, so a single list end straight after it
             // makes an empty collection.
             w.WriteValue(TValueType::vaCollection);
             w.WriteListEnd();
         },
         "<>"},
        {[](TWriter &w) {
             w.WriteValue(TValueType::vaCollection);
             writeCollectionItem(w, [](TWriter &w) {
                 w.WriteStr(QStringLiteral("Caption"));
                 w.WriteString(QStringLiteral("First"));
                 w.WriteStr(QStringLiteral("Columns"));
                 // A collection as the property of an item. Its own list end comes before the one
                 // that closes the item around it.
                 w.WriteValue(TValueType::vaCollection);
                 writeCollectionItem(w, [](TWriter &) {});
                 w.WriteListEnd();
             });
             // An integer in front of an item is its number, which the text shows as "item [7]".
             w.WriteInteger(7);
             writeCollectionItem(w, [](TWriter &) {});
             w.WriteListEnd();
         },
         "<\n    item\n      Caption = 'First'\n      Columns = <\n        item\n        end>\n    "
         "end\n"
         "    item [7]\n    end>"},
    };
    for (const Case &c : cases) {
        const QByteArray binary = valueImage(c.value);
        const QByteArray text = toText(binary);
        EXPECT_EQ(text, valueText(c.text));
        // Starting from the text just produced, the original bytes must come back exactly, so
        // neither direction can drop anything.
        EXPECT_EQ(toBinary(text), binary) << text.constData();
    }
}

TEST(TextForm, ComponentHeadersComeBackThroughTheirTextForm)
{
    const QByteArray binary = image(
        [](TWriter &w) {
            w.WriteStr(QStringLiteral("Left"));
            w.WriteInteger(1);
        },
        [](TWriter &w) {
            // Writes one child with its prefix and an empty property list. It writes through the
            // captured w, the same writer throughout, so the procedures passed as children can
            // call it again and ignore their own parameter.
            const auto child = [&](quint8 flags, int position, const char *className,
                                   const char *name, const WriteProc &children) {
                w.WritePrefix(flags, position);
                w.WriteStr(QString::fromLatin1(className));
                w.WriteStr(QString::fromLatin1(name));
                w.WriteListEnd();
                children(w);
                w.WriteListEnd();
            };
            child(ffInherited, 0, "TPanel", "Panel1", [&](TWriter &) {
                child(0, 0, "TButton", "Button1", [](TWriter &) {});
                // The position is written because ffChildPos is set, and it shows as [2] after the
                // class.
                child(ffInline | ffChildPos, 2, "TFrame1", "Frame1", [](TWriter &) {});
            });
            child(ffInherited | ffInline, 0, "TFrame2", "Frame2", [](TWriter &) {});
            // An empty name leaves just the class in the header. -40000 does not fit in 16 bits,
            // so positions need the wider integer.
            child(ffChildPos, -40000, "TTimer", "", [](TWriter &) {});
        });
    const QByteArray text = "object Root: TRoot\n"
                            "  Left = 1\n"
                            "  inherited Panel1: TPanel\n"
                            "    object Button1: TButton\n"
                            "    end\n"
                            "    inline Frame1: TFrame1 [2]\n"
                            "    end\n"
                            "  end\n"
                            "  inherited inline Frame2: TFrame2\n"
                            "  end\n"
                            "  object TTimer [-40000]\n"
                            "  end\n"
                            "end\n";
    EXPECT_EQ(toText(binary), text);
    EXPECT_EQ(toBinary(text), binary);
}

// Encodings the text form does not tell apart come back as our writer would write them.
TEST(TextForm, OtherEncodingsComeBackAsOurWriterWritesThem)
{
    // Puts the given tag and bytes into the stream unchanged, to get encodings that TWriter's own
    // methods would not choose. The copies captured by [=] are needed because the procedure runs
    // after raw() has returned.
    const auto raw = [](TValueType tag, const QByteArray &bytes) {
        return [=](TWriter &w) {
            w.WriteValue(tag);
            w.WriteRawBytes(bytes.constData(), bytes.size());
        };
    };
    struct Case
    {
        const char *what;
        WriteProc value;
        QByteArray text;
        // Writes the value as it must look after the trip through text, which differs from what
        // value wrote.
        WriteProc ours;
    };
    // The text has no mark for a double, so 0.1 comes back as the extended 0.1. The integer 5
    // stored in four bytes comes back in the smallest size. Under tag 6 the bytes C3 A9 are valid
    // UTF-8 and give one é, while 80 E9 are not and are read as Windows-1252: the euro sign, code
    // 8364, and é.
    const std::vector<Case> cases{
        {"wide string", [](TWriter &w) { writeWide(w, QStringLiteral("ab\u00E9")); }, "'ab'#233",
         [](TWriter &w) { w.WriteString(QStringLiteral("ab\u00E9")); }},
        {"wide string with a surrogate pair",
         [](TWriter &w) { writeWide(w, QStringLiteral("\U0001F600")); }, "#55357#56832",
         [](TWriter &w) { w.WriteString(QStringLiteral("\U0001F600")); }},
        {"double", [](TWriter &w) { w.WriteDouble(0.1); }, "0.100000000000000000",
         [](TWriter &w) { w.WriteFloat(0.1L); }},
        {"short long string", raw(TValueType::vaLString, QByteArray("\x02\x00\x00\x00ok", 6)),
         "'ok'", [](TWriter &w) { w.WriteString(QStringLiteral("ok")); }},
        {"UTF-8 under tag 6", raw(TValueType::vaString, "\x02\xC3\xA9"), "#233",
         [](TWriter &w) { w.WriteString(QStringLiteral("\u00E9")); }},
        {"Windows-1252 under tag 6", raw(TValueType::vaString, "\x02\x80\xE9"), "#8364#233",
         [](TWriter &w) { w.WriteString(QStringLiteral("\u20AC\u00E9")); }},
        {"wide 32-bit integer", raw(TValueType::vaInt32, QByteArray("\x05\x00\x00\x00", 4)), "5",
         [](TWriter &w) { w.WriteInteger(5); }},
        {"True as an identifier", raw(TValueType::vaIdent, "\x04True"), "True",
         [](TWriter &w) { w.WriteBoolean(true); }},
    };
    for (const Case &c : cases) {
        const QByteArray text = toText(valueImage(c.value));
        EXPECT_EQ(text, valueText(c.text)) << c.what;
        EXPECT_EQ(toBinary(text), valueImage(c.ours)) << c.what;
    }
}

TEST(TextForm, TextInTheClassicLayoutsReads)
{
    struct Case
    {
        const char *what;
        QByteArray value;
        WriteProc expected;
    };
    // Layouts our own converter does not write but must accept. Currency digits are rounded to a
    // whole number, with halves going to the even side: 0.5 gives 0, 1.5 gives 2, and 0.51 is over
    // half and gives 1. In the hexadecimal data, line breaks may even split a byte: 0, 1f, 0, 0A
    // is read as 01 F0 0A.
    const std::vector<Case> cases{
        {"continued string", "'abc' +\n    'def' + #33",
         [](TWriter &w) { w.WriteString(QStringLiteral("abcdef!")); }},
        {"hexadecimal character codes", "#$41#$e9",
         [](TWriter &w) { w.WriteString(QStringLiteral("A\u00E9")); }},
        {"character beyond 16 bits as one code", "#128512",
         [](TWriter &w) { w.WriteString(QStringLiteral("\U0001F600")); }},
        {"surrogate pair as two codes", "#55357#56832",
         [](TWriter &w) { w.WriteString(QStringLiteral("\U0001F600")); }},
        {"raw UTF-8 in quotes", "'P\xC3\xA9riode'",
         [](TWriter &w) { w.WriteString(QStringLiteral("P\u00E9riode")); }},
        {"hexadecimal integer", "$FF", [](TWriter &w) { w.WriteInteger(255); }},
        {"plus sign", "+7", [](TWriter &w) { w.WriteInteger(7); }},
        {"integer at the 64-bit limit", "9223372036854775807",
         [](TWriter &w) { w.WriteInteger(std::numeric_limits<qint64>::max()); }},
        {"exponent without a point", "25E-1", [](TWriter &w) { w.WriteFloat(2.5L); }},
        {"integer digits with a single suffix", "3S", [](TWriter &w) { w.WriteSingle(3.0f); }},
        {"currency with an exponent", "1.5e4c", [](TWriter &w) { w.WriteCurrency(15000); }},
        {"currency with a fraction", "12345.0c", [](TWriter &w) { w.WriteCurrency(12345); }},
        {"currency rounding half to even down", "0.5c", [](TWriter &w) { w.WriteCurrency(0); }},
        {"currency rounding half to even up", "1.5c", [](TWriter &w) { w.WriteCurrency(2); }},
        {"currency rounding above half", "0.51c", [](TWriter &w) { w.WriteCurrency(1); }},
        {"currency at its lower limit", "-9223372036854775808c",
         [](TWriter &w) { w.WriteCurrency(std::numeric_limits<qint64>::min()); }},
        {"hexadecimal data split anywhere", "{0\n 1f  0\r\n\t0A}",
         [](TWriter &w) { w.WriteBinary(QByteArray("\x01\xF0\x0A", 3)); }},
        {"list closed on its last line", "(\n    'a'\n    'b')",
         [](TWriter &w) {
             w.WriteListBegin();
             w.WriteString(QStringLiteral("a"));
             w.WriteString(QStringLiteral("b"));
             w.WriteListEnd();
         }},
        {"set of small integers in any notation", "[0,$1F, +7]",
         [](TWriter &w) {
             // $1F is 31. Set members are stored as decimal names whatever notation the text uses.
             w.WriteSet({QStringLiteral("0"), QStringLiteral("31"), QStringLiteral("7")});
         }},
        {"currency at its upper limit", "9223372036854775807c",
         [](TWriter &w) { w.WriteCurrency(std::numeric_limits<qint64>::max()); }},
        {"set without spaces", "[a,b]",
         [](TWriter &w) {
             w.WriteSet({QStringLiteral("a"), QStringLiteral("b")});
         }},
        {"keyword-like identifier", "end", [](TWriter &w) { w.WriteIdent(QStringLiteral("end")); }},
    };
    // The text is built by hand instead of with valueText(), but has the same frame, so
    // valueImage() gives the matching image.
    for (const Case &c : cases)
        EXPECT_EQ(toBinary("object Root: TRoot\n  P = " + c.value + "\nend\n"),
                  valueImage(c.expected))
            << c.what;

    const QByteArray expected = image(
        [](TWriter &w) {
            // Keywords are allowed as property names. The "=" after them is what tells "end=1"
            // from the end of the object.
            w.WriteStr(QStringLiteral("end"));
            w.WriteInteger(1);
            w.WriteStr(QStringLiteral("object"));
            w.WriteInteger(2);
        },
        [](TWriter &w) {
            w.WriteStr(QStringLiteral("TChild"));
            w.WriteStr(QStringLiteral("Child"));
            w.WriteListEnd();
            w.WriteListEnd();
        });
    // The mark at the start is skipped and class and component names keep their case, while the
    // keywords match in any case.
    EXPECT_EQ(toBinary("\xEF\xBB\xBFOBJECT Root:TRoot\r\nend=1\r\nobject = 2\r\n"
                       "Object Child : TChild End\r\nEND"),
              expected)
        << "byte order mark, CR LF, keywords in any case, properties named as keywords";
}

TEST(TextForm, MalformedTextSaysWhatWasExpectedWhere)
{
    // Builds a value of nested brackets inside one object. The object takes one of the 200 levels,
    // so 199 brackets fit and the 200th is refused: it stands at column 7 + 199 = 206.
    const auto deep = [](int levels, const QByteArray &open, const QByteArray &close) {
        return "object A: TA\n  P = " + open.repeated(levels) + close.repeated(levels) + "\nend";
    };
    // Nested objects on a single line. Each opening is 13 characters long, so object 201 starts at
    // column 200 * 13 + 1 = 2601.
    const auto deepObjects = [](int levels) {
        return QByteArray("object A: TA ").repeated(levels) + QByteArray("end ").repeated(levels);
    };
    struct Case
    {
        const char *what;
        QByteArray text;
        const char *message;
    };
    // Lines and columns count from 1, and the position is that of the offending token: in "X = [0,
    // 256]", indented by two, the 256 is at column 11. The name limits are tested one byte over. T
    // and 239 letters make a class name of 240 bytes, and 240 is 0xF0, where the prefix bytes used
    // in the next test begin. A property name may fill its length byte, up to 255.
    const std::vector<Case> cases{
        {"empty", "",
         "Expected 'object', 'inherited' or 'inline' but found the end of the text at line 1, "
         "column 1"},
        {"no object", "Form1: TForm1",
         "Expected 'object', 'inherited' or 'inline' but found the identifier Form1 at line 1, "
         "column 1"},
        {"missing end", "object A: TA\n  Left = 1\n",
         "Expected a property name or 'end' but found the end of the text at line 3, column 1"},
        {"missing end of a child", "object A: TA\n  object B: TB\nend",
         "Expected a child 'object' or 'end' but found the end of the text at line 3, column 4"},
        {"missing equals", "object A: TA\n  Left 1\nend",
         "Expected '=' after the property name Left but found the number 1 at line 2, column 8"},
        {"property after a child", "object A: TA\n  object B: TB\n  end\n  Left = 1\nend",
         "Expected a child 'object' or 'end' but found the identifier Left at line 4, column 3"},
        {"missing value", "object A: TA\n  Left = )\nend",
         "Expected a value but found ')' at line 2, column 10"},
        {"missing class", "object A: 5\nend",
         "Expected a class name but found the number 5 at line 1, column 11"},
        {"unterminated string", "object A: TA\n  S = 'abc\nend",
         "Unterminated string at line 2, column 7"},
        {"string continued with nothing", "object A: TA\n  S = 'a' +\nend",
         "Expected a string after '+' but found the identifier end at line 3, column 1"},
        {"bad character code", "object A: TA\n  S = #x\nend",
         "Expected a character code after '#' at line 2, column 8"},
        {"character code beyond Unicode", "object A: TA\n  S = #1114112\nend",
         "beyond the last code point 1114111 at line 2, column 7"},
        {"bad hex", "object A: TA\n  D = {\n    0G\n  }\nend",
         "Expected a hexadecimal digit or '}' but found character 'G' at line 3, column 6"},
        {"odd hex digits", "object A: TA\n  D = {ABC}\nend",
         "Expected a second hexadecimal digit before '}' at line 2, column 11"},
        {"unterminated hex", "object A: TA\n  D = {AB",
         "Expected a hexadecimal digit or '}' but found the end of the text at line 2, column 10"},
        {"unknown character", "object A: TA\n  X = 1;\nend",
         "Unexpected character ';' at line 2, column 8"},
        {"stray character", "object A: TA\n  X = %\nend",
         "Unexpected character '%' at line 2, column 7"},
        {"invalid UTF-8", "object A: TA\n  S = '\xC3('\nend",
         "Invalid UTF-8 sequence (text saved in a legacy code page reads with that code page "
         "named, "
         "as in dfmconv --codepage cp1252) at line 2, column 8"},
        {"integer too large", "object A: TA\n  X = 9223372036854775808\nend",
         "The integer 9223372036854775808 does not fit in 64 bits at line 2, column 7"},
        {"float too large", "object A: TA\n  X = 1e5000\nend",
         "out of range for an extended float at line 2, column 7"},
        {"single too large", "object A: TA\n  X = 1e39s\nend",
         "out of range for a single float at line 2, column 7"},
        {"currency too large", "object A: TA\n  X = 9223372036854775808c\nend",
         "out of range for a currency value at line 2, column 7"},
        {"currency too small", "object A: TA\n  X = -9223372036854775809c\nend",
         "out of range for a currency value at line 2, column 7"},
        {"set member beyond a byte", "object A: TA\n  X = [0, 256]\nend",
         "The set member 256 is outside 0..255 at line 2, column 11"},
        {"negative set member", "object A: TA\n  X = [-1]\nend",
         "The set member -1 is outside 0..255 at line 2, column 8"},
        {"byte of a legacy code page",
         "object A: TA\n  X = 'Gr\xF6\xDF"
         "e'\nend",
         "Invalid UTF-8 byte 0xf6 (text saved in a legacy code page reads with that code page "
         "named, as in dfmconv --codepage cp1252) at line 2, column 10"},
        {"word after a sign", "object A: TA\n  X = -Foo\nend",
         "Expected a number, INF or NAN after '-' at line 2, column 7"},
        {"Null in a list", "object A: TA\n  X = (1 Null)\nend",
         "Null cannot be an element of a list at line 2, column 10"},
        {"unclosed list", "object A: TA\n  X = (1\nend", "Expected a value or ')' but found"},
        {"unclosed set", "object A: TA\n  X = [a b]\nend",
         "Expected ',' or ']' but found the identifier b at line 2, column 10"},
        {"collection without item", "object A: TA\n  X = <\n    Caption = 'x'\n  >\nend",
         "Expected 'item' or '>' but found the identifier Caption at line 3, column 5"},
        {"child position not an integer", "object A: TA [x]\nend",
         "Expected a child position but found the identifier x at line 1, column 15"},
        {"child position beyond 32 bits", "object A: TA [4294967296]\nend",
         "does not fit in 32 bits at line 1, column 15"},
        {"class name too long", "object A: T" + QByteArray(239, 'x') + "\nend",
         "longer than 239 bytes at line 1, column 11"},
        {"name too long", "object A: TA\n  P" + QByteArray(255, 'x') + " = 1\nend",
         "longer than 255 bytes at line 2, column 3"},
        {"text after the root", "object A: TA\nend\nobject B: TB\nend",
         "Expected the end of the text after the root component but found the identifier object at "
         "line 3, column 1"},
        {"lists nested too deeply", deep(200, "(", ")"),
         "Nesting deeper than 200 levels at line 2, column 206"},
        {"collections nested too deeply",
         "object A: TA\n  P = " + QByteArray("<item P = ").repeated(199) + "<item P = 1",
         "Nesting deeper than 200 levels at line 2, column 1997"},
        {"objects nested too deeply", deepObjects(201),
         "Nesting deeper than 200 levels at line 1, column 2601"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(errorOf(textToBinary, c.text).contains(QString::fromUtf8(c.message)), true)
            << c.what << ": " << errorOf(textToBinary, c.text).toStdString();

    // The exact limit has to pass, or the cases above would also hold with a lower one.
    EXPECT_EQ(errorOf(textToBinary, deep(199, "(", ")")), QString()) << "199 lists fit";
    EXPECT_EQ(errorOf(textToBinary, deepObjects(200)), QString()) << "200 objects fit";
}

TEST(TextForm, MalformedBinarySaysWhatWasExpectedWhere)
{
    // The signature takes 4 bytes, the class name 3 and the component name 2, so whatever rest
    // writes starts at byte 9. The positions in the table below count from there.
    const auto header = [](const WriteProc &rest) {
        return stream([&](TWriter &w) {
            w.WriteSignature();
            w.WriteStr(QStringLiteral("TA"));
            w.WriteStr(QStringLiteral("A"));
            rest(w);
        });
    };
    // The name P fills bytes 9 and 10, which puts the value's tag at byte 11. A four-byte length
    // follows at 12, and its data would start at 16, the position reported for lengths that are
    // too large.
    const auto property = [&](const QByteArray &valueBytes) {
        return header([&](TWriter &w) {
            w.WriteStr(QStringLiteral("P"));
            w.WriteRawBytes(valueBytes.constData(), valueBytes.size());
            w.WriteListEnd();
            w.WriteListEnd();
        });
    };
    // Gives the stream some data after the length, so the refusal comes from comparing the two and
    // not from having run into the end.
    const QByteArray padding(80, '\0');
    QByteArray deepObjects = QByteArray("TPF0");
    // Each object is 6 bytes: class name, component name and the end of its properties. Its
    // children stay open, so the next object lands inside it, and object 201 starts at byte 4 +
    // 200 * 6 = 1204. The literal is split because "\x01A" would be read as the single byte 0x1A,
    // and the length is given because the text contains a zero.
    for (int i = 0; i < 201; ++i)
        deepObjects += QByteArray("\x02TA\x01"
                                  "A\x00",
                                  6);
    // One end of children for each open object, so that nothing but the depth is wrong.
    deepObjects += QByteArray(201, '\0');
    struct Case
    {
        const char *what;
        QByteArray bytes;
        const char *message;
    };
    // A wide string counts 16-bit units, so its length of 2147483647 is reported as 4294967294
    // bytes. This needs arithmetic wider than 32 bits signed. Literals that contain a zero byte
    // carry an explicit length, since QByteArray would otherwise stop at the first zero.
    const std::vector<Case> cases{
        {"empty", QByteArray(), "while reading the signature at byte 0"},
        {"wrong signature",
         QByteArray("TPF1\x02TA\x01"
                    "A\x00\x00",
                    11),
         "expected the signature TPF0 at byte 0"},
        {"unknown tag", property(QByteArray("\x16", 1)),
         "Expected a value but found the unknown value tag 22 at byte 11"},
        {"huge binary length", property("\x0A\xFF\xFF\xFF\x7F" + padding),
         "binary data of 2147483647 bytes does not fit at byte 16"},
        // Lengths are unsigned: the largest is 4 GB, never negative.
        {"4 GB binary length", property("\x0A\xFF\xFF\xFF\xFF" + padding),
         "binary data of 4294967295 bytes does not fit at byte 16"},
        {"huge long string", property(QByteArray("\x0C\x00\x00\x00\x80", 5) + padding),
         "a string of 2147483648 bytes does not fit at byte 16"},
        {"huge UTF-8 string", property("\x14\xFF\xFF\xFF\x7F" + padding),
         "a string of 2147483647 bytes does not fit at byte 16"},
        {"huge wide string", property("\x12\xFF\xFF\xFF\x7F" + padding),
         "a wide string of 4294967294 bytes does not fit at byte 16"},
        {"string past the end",
         property(QByteArray("\x06\x09"
                             "abc",
                             5)),
         "a string of 9 bytes does not fit at byte 13"},
        {"unknown component flags", header([](TWriter &w) {
             // Ends the root's properties at byte 9, so the prefix byte of the first child is at
             // byte 10.
             w.WriteListEnd();
             w.WriteRawBytes("\xF8\x02TB\x01"
                             "B\x00\x00\x00",
                             9);
         }),
         "found the prefix byte 0xf8 at byte 10"},
        {"name that is no identifier", header([](TWriter &w) {
             w.WriteStr(QStringLiteral("a b"));
             w.WriteInteger(1);
         }),
         "Expected a property name but found 'a b' at byte 9"},
        {"identifier that is no identifier", property(QByteArray("\x07\x01-", 3)),
         "Expected an identifier but found '-' at byte 11"},
        {"empty class name", header([](TWriter &w) {
             w.WriteListEnd();
             // A valid prefix byte at 10, then a zero length at 11 where the class name should be.
             w.WriteRawBytes("\xF1\x00\x01"
                             "B\x00\x00\x00",
                             7);
         }),
         "Expected a class name but found an empty name at byte 11"},
        {"set member that is neither identifier nor small integer",
         property(QByteArray("\x0B\x03"
                             "256\x00",
                             6)),
         "Expected a set member but found '256' at byte 12"},
        {"collection item without a list",
         property(QByteArray("\x0E\x06\x01"
                             "a\x00",
                             5)),
         "Expected a list but found a string at byte 12"},
        {"missing end of the children", header([](TWriter &w) { w.WriteListEnd(); }),
         "while reading a value tag at byte 10"},
        {"bytes after the root", header([](TWriter &w) {
             // The first two ends close the root's properties and children. The third, at byte 11,
             // is one too many.
             w.WriteListEnd();
             w.WriteListEnd();
             w.WriteListEnd();
         }),
         "Expected the end of the stream after the root component at byte 11"},
        {"lists nested too deeply", property(QByteArray(200, '\x01') + QByteArray(200, '\0')),
         "Nesting deeper than 200 levels at byte 210"},
        {"objects nested too deeply", deepObjects, "Nesting deeper than 200 levels at byte 1204"},
    };
    for (const Case &c : cases) {
        const QString message = errorOf(binaryToText, c.bytes);
        EXPECT_TRUE(message.contains(QString::fromUtf8(c.message)))
            << c.what << ": " << message.toStdString();
    }
    // As in the text form, the object itself uses one level, so 199 lists reach the limit of 200
    // without passing it.
    EXPECT_EQ(errorOf(binaryToText, property(QByteArray(199, '\x01') + QByteArray(199, '\0'))),
              QString())
        << "199 lists fit";
}

TEST(TextForm, EveryTruncationOfAVectorRaisesAReadError)
{
    for (const char *name : vectorNames) {
        const QByteArray binary = vector(name, "bin");
        for (qsizetype length = 0; length < binary.size(); ++length) {
            const QString message = errorOf(binaryToText, binary.left(length));
            // A cut image must do more than fail: the message has to say at which byte. An empty
            // message, meaning success, has no position and fails here too.
            EXPECT_TRUE(hasPosition(message, "byte"))
                << name << " cut at " << length << ": " << message.toStdString();
        }
        const QByteArray text = vector(name, "txt");
        // Cutting only the white space after the final "end" leaves a complete text that converts
        // without error, so the cuts stop short of that point.
        const qsizetype meaningful = text.trimmed().size();
        for (qsizetype length = 0; length < meaningful; ++length) {
            const QString message = errorOf(textToBinary, text.left(length));
            // The pattern is anchored at the end: the line and column have to be the last thing in
            // the message.
            EXPECT_TRUE(
                message.contains(QRegularExpression(QStringLiteral(" at line \\d+, column \\d+$"))))
                << name << " text cut at " << length << ": " << message.toStdString();
        }
    }
}
