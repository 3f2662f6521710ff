/*
 * Parses the text form of a component and produces its binary image. TextToBinary is a
 * recursive-descent parser that decides by peeking at the next one or two tokens; its Parse
 * methods consume their construct from the shared lexer and write the matching tags and values
 * through a TWriter into a memory buffer. Lengths and ranges are checked before the item concerned
 * is written, and errors point to a token's line and column. The buffer goes to the output in one
 * write after the root object and the end of the text have been seen, so a failed parse writes
 * nothing.
 */
#include <zel/platform/core/ObjectTextToBinary.h>

#include <zel/platform/core/Exceptions.h>
#include <zel/platform/core/TMemoryStream.h>
#include <zel/platform/core/TWriter.h>
#include <zel/platform/core/private/TextFormLexer.h>

#include <QtEndian>
#include <cmath>
#include <limits>
#include <locale.h>
#include <stdlib.h>

namespace zel {

namespace {

// Longer class names would start with a byte the reader takes for a component prefix.
constexpr qsizetype MaxClassNameBytes = 0xEF;
// The largest length that a single length byte can hold.
constexpr qsizetype MaxNameBytes = 255;

bool hasUnpairedSurrogate(const QString &text)
{
    // Steps over the second half of a valid pair, so a surrogate that reaches the other branch
    // stands alone: a low one without a high one before it, or a high one without a low one after
    // it.
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
        else if (text[i].isSurrogate())
            return true;
    }
    return false;
}

// Numbers in the text form use '.' whatever the user's locale says.
locale_t cLocale()
{
    // Created on first use and kept until the process ends, so it is never freed.
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", nullptr);
    return locale;
}

// Each type has its own conversion so that the decimal is rounded once. Reading a float through
// long double could round twice and miss the nearest float.
template <typename T> T parseFloat(const QByteArray &text);

template <> long double parseFloat<long double>(const QByteArray &text)
{
    return strtold_l(text.constData(), nullptr, cLocale());
}

template <> double parseFloat<double>(const QByteArray &text)
{
    return strtod_l(text.constData(), nullptr, cLocale());
}

template <> float parseFloat<float>(const QByteArray &text)
{
    return strtof_l(text.constData(), nullptr, cLocale());
}

class TextToBinary
{
public:
    explicit TextToBinary(QByteArray text)
        : lexer_(std::move(text))
        , writer_(buffer_)
    {}

    const QByteArray &Convert();

private:
    // Counts one level of objects, lists and collections for as long as it lives.
    class Nesting
    {
    public:
        Nesting(TextToBinary &parser, const TextFormToken &at)
            : depth_(parser.depth_)
        {
            // Parsing recurses once per level, so the limit also bounds the stack used. The
            // position passed in is that of the token which opened the level.
            if (++depth_ > MaxTextFormNesting)
                parser.lexer_.Error(
                    QStringLiteral("Nesting deeper than %1 levels").arg(MaxTextFormNesting),
                    at.line, at.column);
        }
        ~Nesting() { --depth_; }
        Nesting(const Nesting &) = delete;
        Nesting &operator=(const Nesting &) = delete;

    private:
        int &depth_;
    };

    static bool StartsObject(const TextFormToken &token);
    bool AtEndOf(bool object);
    TextFormToken ExpectIdentifier(const QString &what);
    void ExpectSymbol(char symbol, const QString &what);
    qint64 ExpectInteger(const QString &what);
    void CheckLength(const TextFormToken &name, qsizetype maxBytes);

    void ParseObject();
    void ParseProperty();
    void ParseValue(bool inList);
    void ParseNumber(const TextFormToken &token);
    qint64 ParseCurrency(const TextFormToken &token);
    template <typename T> T ParseFloat(const TextFormToken &token, const char *kind);
    void ParseString();
    void ParseSet();
    void ParseList();
    void ParseCollection();

    TextFormLexer lexer_;
    // Must stay declared before writer_, which is constructed on it; members are initialised in
    // the order of their declaration.
    TMemoryStream buffer_;
    TWriter writer_;
    int depth_ = 0;
};

const QByteArray &TextToBinary::Convert()
{
    if (!StartsObject(lexer_.Peek()))
        lexer_.Expected(QStringLiteral("'object', 'inherited' or 'inline'"), lexer_.Peek());
    writer_.WriteSignature();
    ParseObject();
    if (lexer_.Peek().kind != TextFormToken::End)
        lexer_.Expected(QStringLiteral("the end of the text after the root component"),
                        lexer_.Peek());
    // The reference is to data held by buffer_, so the result may be used only while this
    // converter lives.
    return buffer_.Bytes();
}

bool TextToBinary::StartsObject(const TextFormToken &token)
{
    return token.IsKeyword("object") || token.IsKeyword("inherited") || token.IsKeyword("inline");
}

// Whether the properties of an object (or of a collection item) end here. A keyword followed by
// '=' is a property of that name.
bool TextToBinary::AtEndOf(bool object)
{
    const TextFormToken &token = lexer_.Peek();
    // Child objects end the properties of an object, but a collection item has no children, so
    // there only "end" counts. At the end of the text this returns false, and the ParseProperty
    // that follows raises the error, which keeps the callers' loops from running on.
    if (!token.IsKeyword("end") && !(object && StartsObject(token)))
        return false;
    return !lexer_.Peek(1).IsSymbol('=');
}

TextFormToken TextToBinary::ExpectIdentifier(const QString &what)
{
    TextFormToken token = lexer_.Next();
    if (token.kind != TextFormToken::Identifier)
        lexer_.Expected(what, token);
    return token;
}

void TextToBinary::ExpectSymbol(char symbol, const QString &what)
{
    const TextFormToken token = lexer_.Next();
    if (!token.IsSymbol(symbol))
        lexer_.Expected(what, token);
}

qint64 TextToBinary::ExpectInteger(const QString &what)
{
    const TextFormToken token = lexer_.Next();
    if (token.kind != TextFormToken::Integer)
        lexer_.Expected(what, token);
    return token.integer;
}

void TextToBinary::CheckLength(const TextFormToken &name, qsizetype maxBytes)
{
    // The limit applies to UTF-8 bytes, not characters: a name of 200 two-byte letters takes 400
    // bytes and is refused.
    if (name.text.toUtf8().size() > maxBytes)
        lexer_.Error(QStringLiteral("The name %1... is longer than %2 bytes")
                         .arg(name.text.left(20))
                         .arg(maxBytes),
                     name.line, name.column);
}

void TextToBinary::ParseObject()
{
    const TextFormToken keyword = lexer_.Next();
    quint8 flags = 0;
    if (keyword.IsKeyword("inherited")) {
        flags |= ffInherited;
        // The second token decides what "inline" means. In "inherited inline Frame: TFrame" an
        // identifier follows, so it is the keyword; in "inherited Inline: TFrame" a colon follows,
        // so it is the component's name.
        if (lexer_.Peek().IsKeyword("inline") && lexer_.Peek(1).kind == TextFormToken::Identifier) {
            lexer_.Next();
            flags |= ffInline;
        }
    } else if (keyword.IsKeyword("inline")) {
        flags |= ffInline;
    }
    const Nesting nesting(*this, keyword);
    TextFormToken name = ExpectIdentifier(QStringLiteral("a component name"));
    // A single identifier is the class, as in "object TPanel", and the component name is then
    // written empty. Only a colon after it makes the first identifier the component name.
    TextFormToken className = name;
    if (lexer_.Peek().IsSymbol(':')) {
        lexer_.Next();
        className = ExpectIdentifier(QStringLiteral("a class name"));
    } else {
        name.text.clear();
    }
    CheckLength(name, MaxNameBytes);
    CheckLength(className, MaxClassNameBytes);
    qint64 childPos = 0;
    if (lexer_.Peek().IsSymbol('[')) {
        lexer_.Next();
        const TextFormToken position = lexer_.Peek();
        childPos = ExpectInteger(QStringLiteral("a child position"));
        // The position is parsed as 64 bits, so it must be checked here, before the narrowing to
        // int for the prefix would change it.
        if (childPos < std::numeric_limits<qint32>::min() ||
            childPos > std::numeric_limits<qint32>::max())
            lexer_.Error(
                QStringLiteral("The child position %1 does not fit in 32 bits").arg(childPos),
                position.line, position.column);
        ExpectSymbol(']', QStringLiteral("']'"));
        flags |= ffChildPos;
    }
    // The prefix holds flags known only once the optional position has been parsed, and the class
    // name goes before the component name, so nothing of the object is written until its whole
    // header is read.
    writer_.WritePrefix(flags, int(childPos));
    writer_.WriteStr(className.text);
    writer_.WriteStr(name.text);
    while (!AtEndOf(true))
        ParseProperty();
    writer_.WriteListEnd();
    // Properties cannot follow a child: once the first list end is written, only further objects
    // or "end" are accepted.
    while (StartsObject(lexer_.Peek()))
        ParseObject();
    const TextFormToken end = lexer_.Next();
    if (!end.IsKeyword("end"))
        lexer_.Expected(QStringLiteral("a child 'object' or 'end'"), end);
    writer_.WriteListEnd();
}

void TextToBinary::ParseProperty()
{
    const TextFormToken name = ExpectIdentifier(QStringLiteral("a property name or 'end'"));
    CheckLength(name, MaxNameBytes);
    ExpectSymbol('=', QStringLiteral("'=' after the property name %1").arg(name.text.left(40)));
    writer_.WriteStr(name.text);
    ParseValue(false);
}

void TextToBinary::ParseValue(bool inList)
{
    // The token is only peeked at, because the methods for strings, sets, lists and collections
    // consume their opening token themselves.
    const TextFormToken &token = lexer_.Peek();
    switch (token.kind) {
    case TextFormToken::Integer:
        writer_.WriteInteger(lexer_.Next().integer);
        return;
    case TextFormToken::Float:
        ParseNumber(lexer_.Next());
        return;
    case TextFormToken::String:
        ParseString();
        return;
    case TextFormToken::Identifier: {
        const TextFormToken ident = lexer_.Next();
        // Null is written as the byte that ends a list.
        if (inList && ident.IsKeyword("Null"))
            lexer_.Error(QStringLiteral("Null cannot be an element of a list"), ident.line,
                         ident.column);
        CheckLength(ident, MaxNameBytes);
        writer_.WriteIdent(ident.text);
        return;
    }
    case TextFormToken::Symbol:
        if (token.IsSymbol('[')) {
            ParseSet();
            return;
        }
        if (token.IsSymbol('(')) {
            ParseList();
            return;
        }
        if (token.IsSymbol('<')) {
            ParseCollection();
            return;
        }
        if (token.IsSymbol('{')) {
            // Only the brace is consumed as a token. ReadHexData takes the digits and the closing
            // brace, so no symbol is expected afterwards.
            lexer_.Next();
            writer_.WriteBinary(lexer_.ReadHexData());
            return;
        }
        break;
    case TextFormToken::End:
        break;
    }
    lexer_.Expected(inList ? QStringLiteral("a value or ')'") : QStringLiteral("a value"), token);
}

template <typename T> T TextToBinary::ParseFloat(const TextFormToken &token, const char *kind)
{
    const QByteArray &number = token.number;
    // Infinities and NaNs are handled by name before the conversion, so an infinity found further
    // down can only mean overflow.
    if (number.endsWith("INF"))
        return number.startsWith('-') ? -std::numeric_limits<T>::infinity()
                                      : std::numeric_limits<T>::infinity();
    // copysign sets the sign bit explicitly, which keeps -NAN and +NAN apart.
    if (number.endsWith("NAN"))
        return std::copysign(std::numeric_limits<T>::quiet_NaN(), number.startsWith('-') ? -1 : 1);
    const T value = parseFloat<T>(number);
    // A single float ends near 3.4e38, so 1e39s is refused here, while the same digits without a
    // suffix fit an extended float. A number too small for the type is not refused and becomes
    // zero or a denormal.
    if (std::isinf(value))
        lexer_.Error(QStringLiteral("The number %1 is out of range for %2")
                         .arg(QString::fromLatin1(number.left(40)), QLatin1String(kind)),
                     token.line, token.column);
    return value;
}

void TextToBinary::ParseNumber(const TextFormToken &token)
{
    switch (token.suffix) {
    case 's':
        writer_.WriteSingle(ParseFloat<float>(token, "a single float"));
        return;
    case 'd':
        writer_.WriteDate(ParseFloat<double>(token, "a date"));
        return;
    case 'c':
        writer_.WriteCurrency(ParseCurrency(token));
        return;
    default:
        writer_.WriteFloat(ParseFloat<long double>(token, "an extended float"));
    }
}

// Currency is a 64-bit integer of ten-thousandths, and the text holds the value times 10000, that
// is the integer itself: the decimal is converted exactly, and a fraction rounds half to even.
qint64 TextToBinary::ParseCurrency(const TextFormToken &token)
{
    const QByteArray &text = token.number;
    const auto outOfRange = [&] {
        lexer_.Error(QStringLiteral("The number %1 is out of range for a currency value")
                         .arg(QString::fromLatin1(text.left(40))),
                     token.line, token.column);
    };
    qsizetype i = 0;
    const bool negative = text.startsWith('-');
    if (negative || text.startsWith('+'))
        ++i;
    // Collects the digits without the point and counts each decimal as -1 in the exponent: 12.5e1
    // gives digits 125 and exponent -1 + 1 = 0, so the stored integer is 125.
    QByteArray digits;
    qint64 exponent = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        digits += text[i];
    if (i < text.size() && text[i] == '.')
        for (++i; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
            digits += text[i];
            --exponent;
        }
    if (i < text.size()) {
        // What follows the digits is the exponent letter, which the increment steps over. The
        // lexer must have ensured that a sign or digit comes after it.
        const bool negativeExponent = text[++i] == '-';
        if (text[i] == '-' || text[i] == '+')
            ++i;
        qint64 value = 0;
        // The cap keeps a long run of exponent digits from overflowing the integer.
        for (; i < text.size(); ++i)
            value = qMin<qint64>(value * 10 + (text[i] - '0'), 1000000);
        exponent += negativeExponent ? -value : value;
    }
    qsizetype first = 0;
    // Leading zeros must go, so that the digit count plus the exponent gives the number of digits
    // before the point. 0.05 becomes digit 5 with exponent -2, so the count is -1 and the result
    // zero.
    while (first < digits.size() && digits[first] == '0')
        ++first;
    digits = digits.mid(first);
    if (digits.isEmpty())
        return 0;
    const qint64 integerDigits = digits.size() + exponent;
    // Nineteen digits come to at most 9999999999999999999, which still fits in an unsigned 64-bit
    // integer, so the loop below cannot overflow; the exact limit is checked after rounding.
    if (integerDigits > 19)
        outOfRange();
    quint64 value = 0;
    // Places beyond the collected digits count as zero: 5e3 has one digit and four places and
    // gives 5000.
    for (qint64 k = 0; k < integerDigits; ++k)
        value = value * 10 + quint64(k < digits.size() ? digits[k] - '0' : 0);
    // 2.5 drops a 5 with nothing behind it and stays at the even 2, 3.5 goes up to 4, and 2.51
    // goes up to 3 because of the digit beyond the half. With a negative count the value is below
    // 0.1 and needs no rounding.
    if (integerDigits >= 0 && integerDigits < digits.size()) {
        const int dropped = digits[integerDigits] - '0';
        bool beyondHalf = false;
        for (qsizetype k = integerDigits + 1; k < digits.size() && !beyondHalf; ++k)
            beyondHalf = digits[k] != '0';
        if (dropped > 5 || (dropped == 5 && (beyondHalf || (value & 1))))
            ++value;
    }
    // The negative range reaches one further than the positive, to 9223372036854775808 in
    // magnitude.
    const quint64 limit = quint64(std::numeric_limits<qint64>::max()) + (negative ? 1 : 0);
    if (value > limit)
        outOfRange();
    // The subtraction wraps in unsigned arithmetic, so even the lowest value is formed without
    // overflowing a signed integer.
    return negative ? qint64(0 - value) : qint64(value);
}

void TextToBinary::ParseString()
{
    QString value = lexer_.Next().text;
    // Joins the pieces into one value, so the line breaks of the classic layout leave no trace in
    // the stream.
    while (lexer_.Peek().IsSymbol('+')) {
        lexer_.Next();
        const TextFormToken piece = lexer_.Next();
        if (piece.kind != TextFormToken::String)
            lexer_.Expected(QStringLiteral("a string after '+'"), piece);
        value += piece.text;
    }
    // Checked only after joining, since the halves of one pair may come from two pieces and are
    // valid together.
    if (!hasUnpairedSurrogate(value)) {
        writer_.WriteString(value);
        return;
    }
    // UTF-8 cannot hold an unpaired surrogate; only the wide string keeps it.
    writer_.WriteValue(TValueType::vaWString);
    // The length counts UTF-16 units, not bytes. It and each unit are put into little-endian order
    // here because they are written as raw bytes.
    const qint32 length = qToLittleEndian(qint32(value.size()));
    writer_.WriteRawBytes(&length, 4);
    for (const QChar c : std::as_const(value)) {
        const quint16 unit = qToLittleEndian(c.unicode());
        writer_.WriteRawBytes(&unit, 2);
    }
}

void TextToBinary::ParseSet()
{
    lexer_.Next();
    writer_.WriteValue(TValueType::vaSet);
    // An empty set goes straight to its terminator. After a comma the loop demands another member,
    // so "[a,]" is refused.
    if (!lexer_.Peek().IsSymbol(']'))
        for (;;) {
            const TextFormToken member = lexer_.Next();
            if (member.kind == TextFormToken::Integer) {
                if (member.integer < 0 || member.integer > MaxSetNumber)
                    lexer_.Error(QStringLiteral("The set member %1 is outside 0..%2")
                                     .arg(member.integer)
                                     .arg(MaxSetNumber),
                                 member.line, member.column);
                // Set entries are strings in the stream, so a number is written as its decimal
                // digits.
                writer_.WriteStr(QString::number(member.integer));
            } else {
                if (member.kind != TextFormToken::Identifier)
                    lexer_.Expected(QStringLiteral("a set member"), member);
                CheckLength(member, MaxNameBytes);
                writer_.WriteStr(member.text);
            }
            if (!lexer_.Peek().IsSymbol(','))
                break;
            lexer_.Next();
        }
    ExpectSymbol(']', QStringLiteral("',' or ']'"));
    // The empty string ends the set; without it a reader would take the data that follows for
    // further members.
    writer_.WriteStr(QString());
}

void TextToBinary::ParseList()
{
    const Nesting nesting(*this, lexer_.Next());
    writer_.WriteListBegin();
    // At the end of the text ParseValue raises an error, so an unclosed list does not loop
    // forever.
    while (!lexer_.Peek().IsSymbol(')'))
        ParseValue(true);
    lexer_.Next();
    writer_.WriteListEnd();
}

void TextToBinary::ParseCollection()
{
    const Nesting nesting(*this, lexer_.Next());
    writer_.WriteValue(TValueType::vaCollection);
    while (!lexer_.Peek().IsSymbol('>')) {
        const TextFormToken item = lexer_.Next();
        if (!item.IsKeyword("item"))
            lexer_.Expected(QStringLiteral("'item' or '>'"), item);
        if (lexer_.Peek().IsSymbol('[')) {
            lexer_.Next();
            // The order must go out before the item's list begins, where the reading side looks
            // for an integer tag.
            writer_.WriteInteger(ExpectInteger(QStringLiteral("an item order")));
            ExpectSymbol(']', QStringLiteral("']'"));
        }
        writer_.WriteListBegin();
        while (!AtEndOf(false))
            ParseProperty();
        lexer_.Next();
        writer_.WriteListEnd();
    }
    lexer_.Next();
    writer_.WriteListEnd();
}

} // namespace

void ObjectTextToBinary(TStream &input, TStream &output, const TextFormOptions &options)
{
    // Converts from the current position to the end; a position past the end counts as empty
    // input, not as a negative size.
    const qint64 size = qMax<qint64>(0, input.Size() - input.Position());
    QByteArray text(size, Qt::Uninitialized);
    input.ReadBuffer(text.data(), size);
    // The decoded text is encoded as UTF-8 again, so the parser receives the same encoding with or
    // without a code page.
    if (options.codePage)
        text = options.codePage->DecodeUtf8OrThis(text).toUtf8();
    TextToBinary converter(std::move(text));
    const QByteArray &bytes = converter.Convert();
    output.WriteBuffer(bytes.constData(), bytes.size());
}

} // namespace zel
