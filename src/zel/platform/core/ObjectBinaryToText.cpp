/*
 * Turns a binary component image into text by recursive descent: an object's prefix and names,
 * then its properties up to a list end, then its child objects up to another list end.
 * BinaryToText pulls values from a TReader and appends them to one byte array, which goes to the
 * output only after the whole image has converted. The nested calls share the reader's position,
 * the text so far and a depth counter. The style option decides how strings, floats and closing
 * brackets are laid out, and names must be identifiers so that the text can be parsed again.
 */
#include <zel/platform/core/ObjectBinaryToText.h>

#include <zel/platform/core/Exceptions.h>
#include <zel/platform/core/TReader.h>
#include <zel/platform/core/private/TextFormLexer.h>

#include <charconv>
#include <cmath>

namespace zel {

namespace {

constexpr int IndentStep = 2;
constexpr qsizetype HexBytesPerLine = 32;

QByteArray spaces(int count)
{
    return QByteArray(count, ' ');
}

// The classic IDE starts a new piece of a string after this many UTF-16 units.
constexpr qsizetype ClassicPieceLength = 64;
// The classic IDE writes floats with this many significant digits and this many decimals.
constexpr int ClassicSignificantDigits = 16;
constexpr int ClassicDecimals = 18;

bool isPrintableAscii(char16_t unit)
{
    return unit >= 0x20 && unit < 0x7F;
}

// A quoted run for printable ASCII, a #n code for every other UTF-16 unit (surrogates included,
// so that other tools read them back), and a new piece after every 64 units.
QByteArray classicString(const QString &text, int indent)
{
    if (text.isEmpty())
        return "''";
    const QByteArray newLine = '\n' + spaces(indent + IndentStep);
    // A text longer than one piece starts on a line of its own; one of 64 units or fewer stays
    // behind the equals sign.
    QByteArray out = text.size() > ClassicPieceLength ? newLine : QByteArray();
    qsizetype pieceStart = 0;
    qsizetype i = 0;
    while (i < text.size()) {
        const char16_t unit = text[i].unicode();
        if (isPrintableAscii(unit) && unit != '\'') {
            out += '\'';
            // The piece length counts units of the source text, not the quotes and codes written
            // for them, so a written line can be longer than 64 characters.
            for (; i < text.size() && i - pieceStart < ClassicPieceLength; ++i) {
                const char16_t c = text[i].unicode();
                if (!isPrintableAscii(c) || c == '\'')
                    break;
                out += char(c);
            }
            out += '\'';
        } else {
            // An apostrophe comes this way too instead of being doubled: it's becomes 'it'#39's'.
            out += '#' + QByteArray::number(uint(unit));
            ++i;
        }
        // A break is written only when text is left: 130 units give pieces of 64, 64 and 2, while
        // exactly 64 units give one piece and no plus sign.
        if (i - pieceStart >= ClassicPieceLength && i < text.size()) {
            out += " +" + newLine;
            pieceStart = i;
        }
    }
    return out;
}

// Printable characters between quotes as UTF-8, control characters and unpaired surrogates as #n.
QByteArray lazarusString(const QString &text)
{
    QByteArray out;
    bool inQuotes = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype start = i;
        char32_t c = text[i].unicode();
        // A valid pair is taken as one character. The index moves on to its second half, so start
        // keeps the place where the character began.
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text[i], text[i + 1]);
            ++i;
        }
        // The excluded ranges are the control characters below 0x20 and from 0x7F to 0x9F, and the
        // surrogates. Valid pairs were joined above, so a surrogate seen here is unpaired and has
        // no UTF-8 form.
        const bool printable =
            c >= 0x20 && c != 0x7F && !(c >= 0x80 && c < 0xA0) && !(c >= 0xD800 && c < 0xE000);
        if (printable) {
            if (!inQuotes)
                out += '\'';
            inQuotes = true;
            out += c == '\'' ? QByteArray("''") : text.mid(start, i + 1 - start).toUtf8();
        } else {
            if (inQuotes)
                out += '\'';
            inQuotes = false;
            out += '#' + QByteArray::number(uint(c));
        }
    }
    // Closes a run still open at the end, or writes '' for an empty text, which would otherwise
    // leave nothing after the equals sign.
    if (inQuotes || out.isEmpty())
        out += out.isEmpty() ? "''" : "'";
    return out;
}

// Digits that read back to the same value, always with a '.' or an exponent so that they read
// back as a float.
template <typename T> QByteArray exactFloat(T value)
{
    // The sign is written for either NaN so that the parser can put it back; the payload bits are
    // not kept.
    if (std::isnan(value))
        return std::signbit(value) ? "-NAN" : "+NAN";
    if (std::isinf(value))
        return value < 0 ? "-INF" : "+INF";
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    QByteArray text(buffer, result.ptr - buffer);
    // to_chars writes 5.0 as "5", which would read back as an integer, so it becomes "5.0". A form
    // such as 1e+22 already reads as a float.
    if (!text.contains('.') && !text.contains('e'))
        text += ".0";
    return text;
}

// Sixteen significant digits padded with zeros to 18 decimals, as the classic IDE writes. A value
// these digits do not give back exactly, or too large for them, is written in its exact form
// instead. Like the parser, this ignores the user's locale.
template <typename T> QByteArray classicFloat(T value)
{
    if (!std::isfinite(value))
        return exactFloat(value);
    const auto extended = static_cast<long double>(value);
    char buffer[96];
    // One digit before the point and fifteen after it make sixteen. 1234.5 gives
    // 1.234500000000000e+03, so the exponent is 3, the integer part 1234 and the fraction
    // 500000000000, which is then padded to 18 decimals.
    auto result = std::to_chars(buffer, buffer + sizeof buffer, extended,
                                std::chars_format::scientific, ClassicSignificantDigits - 1);
    const QByteArray scientific(buffer, result.ptr - buffer);
    const qsizetype e = scientific.indexOf('e');
    const int exponent = scientific.mid(e + 1).toInt();
    // At exponent 15 the sixteen digits just reach the units place; beyond that, zeros would have
    // to stand in for digits that are not known.
    if (exponent >= ClassicSignificantDigits)
        return exactFloat(value);
    const bool negative = scientific.startsWith('-');
    QByteArray digits = scientific.left(e).mid(negative ? 1 : 0);
    digits.remove(1, 1);
    // A negative exponent puts zeros in front of the digits: 0.05 has exponent -2, so one zero and
    // then the sixteen digits follow "0.".
    const QByteArray integer = exponent >= 0 ? digits.left(exponent + 1) : QByteArray("0");
    const QByteArray fraction =
        exponent >= 0 ? digits.mid(exponent + 1) : QByteArray(-exponent - 1, '0') + digits;
    QByteArray text =
        (negative ? "-" : "") + integer + '.' + fraction.leftJustified(ClassicDecimals, '0');
    // Small values keep fewer than sixteen digits within the 18 decimals.
    if (fraction.size() > ClassicDecimals) {
        // At exponent -5 four zeros and sixteen digits make 20 decimals. Formatting the value
        // afresh rounds it once to 18 decimals, where cutting the digits would truncate and
        // rounding them would round twice.
        result = std::to_chars(buffer, buffer + sizeof buffer, extended, std::chars_format::fixed,
                               ClassicDecimals);
        text = QByteArray(buffer, result.ptr - buffer);
    }
    // The text is read back at the precision of T and kept only if it gives the same value. 1e-30
    // shows as zero in 18 decimals and so falls back to the exact form. The sign is compared
    // separately because -0.0 equals 0.0.
    T back;
    const auto parsed = std::from_chars(text.constData(), text.constData() + text.size(), back);
    if (parsed.ec != std::errc() || back != value || std::signbit(back) != std::signbit(value))
        return exactFloat(value);
    return text;
}

bool isInteger(TValueType value)
{
    return value == TValueType::vaInt8 || value == TValueType::vaInt16 ||
           value == TValueType::vaInt32 || value == TValueType::vaInt64;
}

class BinaryToText
{
public:
    BinaryToText(TStream &input, const TextFormOptions &options)
        : input_(input)
        , reader_(input)
        , classic_(options.style == TextFormStyle::Classic)
    {
        if (options.codePage)
            reader_.SetCodePage(*options.codePage);
    }

    QByteArray Convert();

private:
    // Counts one level of objects, lists and collections for as long as it lives.
    class Nesting
    {
    public:
        explicit Nesting(BinaryToText &converter)
            : depth_(converter.depth_)
        {
            // Each level is a recursive call, so this bound also limits the stack that a deeply
            // nested image can use. Objects, lists and collections count against the same limit
            // because they share the converter's counter.
            if (++depth_ > MaxTextFormNesting)
                converter.reader_.Error(
                    QStringLiteral("Nesting deeper than %1 levels").arg(MaxTextFormNesting));
        }
        ~Nesting() { --depth_; }
        Nesting(const Nesting &) = delete;
        Nesting &operator=(const Nesting &) = delete;

    private:
        int &depth_;
    };

    [[noreturn]] void ErrorAt(qint64 offset, const QString &what);
    QString ReadName(const char *what, bool allowEmpty = false);
    void ConvertObject(int indent);
    void ConvertProperty(int indent);
    void ConvertValue(int indent);
    void ConvertList(int indent);
    void ConvertCollection(int indent);
    void ConvertBinary(int indent);
    void ConvertSet();
    template <typename T> QByteArray Float(T value) const;
    // The close of a list or of binary data: on the last line, or on a line of its own.
    QByteArray Close(char bracket, int indent) const;

    TStream &input_;
    TReader reader_;
    QByteArray out_;
    int depth_ = 0;
    bool classic_;
};

QByteArray BinaryToText::Convert()
{
    reader_.ReadSignature();
    ConvertObject(0);
    // Only one root object is allowed, so bytes left after its closing list end are an error and
    // not silently dropped.
    if (reader_.Offset() < input_.Size())
        reader_.Error(QStringLiteral("Expected the end of the stream after the root component"));
    return out_;
}

// Moves the stream back to the first byte of the offending item before raising, because the item
// has already been read and the position lies behind it.
void BinaryToText::ErrorAt(qint64 offset, const QString &what)
{
    input_.SetPosition(offset);
    reader_.Error(what);
}

// Refuses a name that the parser could not read back as an identifier. Only callers that pass
// allowEmpty accept an empty one, as for a component without a name.
QString BinaryToText::ReadName(const char *what, bool allowEmpty)
{
    const qint64 start = reader_.Offset();
    const QString name = reader_.ReadStr();
    if ((allowEmpty && name.isEmpty()) || TextFormLexer::IsIdentifier(name))
        return name;
    ErrorAt(start,
            QStringLiteral("Expected %1 but found %2")
                .arg(QLatin1String(what), name.isEmpty() ? QStringLiteral("an empty name")
                                                         : QString::fromUtf8(lazarusString(name))));
}

void BinaryToText::ConvertObject(int indent)
{
    const Nesting nesting(*this);
    const qint64 start = reader_.Offset();
    quint8 flags;
    qint32 childPos;
    reader_.ReadPrefix(flags, childPos);
    if (flags & ~(ffInherited | ffChildPos | ffInline))
        ErrorAt(start, QStringLiteral("Expected a component prefix with the flags inherited, child "
                                      "position or inline but found the prefix byte 0x%1")
                           .arg(0xF0 | flags, 2, 16));
    // The stream stores the class name before the component name, while the text shows them the
    // other way round, so both are read before either is written.
    const QString className = ReadName("a class name");
    const QString name = ReadName("a component name", true);
    out_ += spaces(indent);
    if (flags & ffInherited)
        out_ += flags & ffInline ? "inherited inline " : "inherited ";
    else
        out_ += flags & ffInline ? "inline " : "object ";
    if (!name.isEmpty())
        out_ += name.toUtf8() + ": ";
    out_ += className.toUtf8();
    if (flags & ffChildPos)
        out_ += " [" + QByteArray::number(childPos) + ']';
    out_ += '\n';
    // Properties and children are two separate sequences, each with its own list end. The first
    // end must be consumed before the child loop tests for the second, or the children would be
    // taken for absent.
    while (!reader_.EndOfList())
        ConvertProperty(indent + IndentStep);
    reader_.ReadListEnd();
    while (!reader_.EndOfList())
        ConvertObject(indent + IndentStep);
    reader_.ReadListEnd();
    out_ += spaces(indent) + "end\n";
}

void BinaryToText::ConvertProperty(int indent)
{
    const QString name = ReadName("a property name");
    out_ += spaces(indent) + name.toUtf8() + " = ";
    ConvertValue(indent);
    out_ += '\n';
}

void BinaryToText::ConvertValue(int indent)
{
    const qint64 start = reader_.Offset();
    const TValueType type = reader_.NextValue();
    switch (type) {
    case TValueType::vaNull:
    case TValueType::vaFalse:
    case TValueType::vaTrue:
    case TValueType::vaNil:
        out_ += reader_.ReadIdent().toLatin1();
        return;
    case TValueType::vaIdent: {
        const QString ident = reader_.ReadIdent();
        if (!TextFormLexer::IsIdentifier(ident))
            ErrorAt(start, QStringLiteral("Expected an identifier but found %1")
                               .arg(ident.isEmpty() ? QStringLiteral("an empty name")
                                                    : QString::fromUtf8(lazarusString(ident))));
        out_ += ident.toUtf8();
        return;
    }
    case TValueType::vaList:
        ConvertList(indent);
        return;
    case TValueType::vaInt8:
    case TValueType::vaInt16:
    case TValueType::vaInt32:
    case TValueType::vaInt64:
        // All four widths give the same text, so the stored width is not recorded.
        out_ += QByteArray::number(reader_.ReadInt64());
        return;
    case TValueType::vaExtended:
        out_ += Float(reader_.ReadFloat());
        return;
    case TValueType::vaDouble:
        // The text form has no double; it reads back as an extended float of the same value.
        out_ += Float(double(reader_.ReadFloat()));
        return;
    case TValueType::vaSingle:
        // Narrowing to the stored type before formatting gives the shortest digits for that type:
        // a single 0.1 prints as 0.1s in the exact form, not with the extra digits that its wider
        // value would need.
        out_ += Float(float(reader_.ReadFloat())) + 's';
        return;
    case TValueType::vaDate:
        out_ += Float(double(reader_.ReadFloat())) + 'd';
        return;
    case TValueType::vaCurrency:
        // The text holds the value times 10000, which is the stored integer itself.
        out_ += QByteArray::number(reader_.ReadCurrency()) + 'c';
        return;
    case TValueType::vaString:
    case TValueType::vaLString:
    case TValueType::vaUTF8String:
    case TValueType::vaWString:
        out_ += classic_ ? classicString(reader_.ReadString(), indent)
                         : lazarusString(reader_.ReadString());
        return;
    case TValueType::vaBinary:
        ConvertBinary(indent);
        return;
    case TValueType::vaSet:
        ConvertSet();
        return;
    case TValueType::vaCollection:
        ConvertCollection(indent);
        return;
    }
    // A tag byte read from the stream can hold a number that no case above names, and such a value
    // ends here.
    reader_.Error(
        QStringLiteral("Expected a value but found the unknown value tag %1").arg(quint8(type)));
}

void BinaryToText::ConvertList(int indent)
{
    const Nesting nesting(*this);
    reader_.ReadListBegin();
    out_ += '(';
    // An empty list is () in both styles; Close would put the bracket on a line of its own in the
    // non-classic one.
    if (reader_.EndOfList()) {
        out_ += ')';
    } else {
        while (!reader_.EndOfList()) {
            out_ += '\n' + spaces(indent + IndentStep);
            ConvertValue(indent + IndentStep);
        }
        out_ += Close(')', indent);
    }
    reader_.ReadListEnd();
}

void BinaryToText::ConvertCollection(int indent)
{
    const Nesting nesting(*this);
    // Consumes the collection tag, which the caller has only peeked at.
    reader_.ReadValue();
    out_ += '<';
    while (!reader_.EndOfList()) {
        out_ += '\n' + spaces(indent + IndentStep) + "item";
        // The order number is optional. An integer tag in front of the item's list can only be
        // that number, since the item itself begins with a list tag.
        if (isInteger(reader_.NextValue()))
            out_ += " [" + QByteArray::number(reader_.ReadInt64()) + ']';
        out_ += '\n';
        reader_.ReadListBegin();
        while (!reader_.EndOfList())
            ConvertProperty(indent + 2 * IndentStep);
        reader_.ReadListEnd();
        // No line break follows, because the next item starts with its own and the closing bracket
        // belongs on the same line as the last end.
        out_ += spaces(indent + IndentStep) + "end";
    }
    reader_.ReadListEnd();
    out_ += '>';
}

void BinaryToText::ConvertBinary(int indent)
{
    const QByteArray bytes = reader_.ReadBinary();
    out_ += '{';
    // Each line holds 32 bytes as 64 hex digits, so 40 bytes give one line of 64 digits and one of
    // 16.
    for (qsizetype i = 0; i < bytes.size(); i += HexBytesPerLine)
        out_ +=
            '\n' + spaces(indent + IndentStep) + bytes.mid(i, HexBytesPerLine).toHex().toUpper();
    out_ += bytes.isEmpty() && classic_ ? QByteArray("}") : Close('}', indent);
}

void BinaryToText::ConvertSet()
{
    // A set has no count in the stream: after its tag come member strings up to an empty one,
    // which is consumed as the terminator.
    reader_.ReadValue();
    QByteArrayList members;
    for (;;) {
        const qint64 start = reader_.Offset();
        const QString member = reader_.ReadStr();
        if (member.isEmpty())
            break;
        if (!TextFormLexer::IsIdentifier(member) && !TextFormLexer::IsSetNumber(member))
            ErrorAt(start, QStringLiteral("Expected a set member but found %1")
                               .arg(QString::fromUtf8(lazarusString(member))));
        members.append(member.toUtf8());
    }
    out_ += '[' + members.join(", ") + ']';
}

template <typename T> QByteArray BinaryToText::Float(T value) const
{
    return classic_ ? classicFloat(value) : exactFloat(value);
}

QByteArray BinaryToText::Close(char bracket, int indent) const
{
    return classic_ ? QByteArray(1, bracket) : '\n' + spaces(indent) + bracket;
}

} // namespace

void ObjectBinaryToText(TStream &input, TStream &output, const TextFormOptions &options)
{
    BinaryToText converter(input, options);
    const QByteArray text = converter.Convert();
    output.WriteBuffer(text.constData(), text.size());
}

} // namespace zel
