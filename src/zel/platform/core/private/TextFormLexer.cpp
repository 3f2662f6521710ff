/*
 * Turns UTF-8 text into tokens on demand, with one position moving forward through the bytes. Peek
 * and Next both draw on Lex, which skips whitespace, notes the line and column, and picks a
 * routine from the first byte or two. The routines consume text through Advance, which keeps line
 * and column in step with the position. ReadHexData bypasses the tokens and reads bytes directly,
 * so it needs an empty lookahead. Failures end in Error, which throws, so a half-read token is not
 * returned.
 */
#include <zel/platform/core/private/TextFormLexer.h>

#include <zel/platform/core/Exceptions.h>

#include <QChar>
#include <QList>
#include <limits>
#include <string_view>

namespace zel {

namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// Takes a code point, so callers holding a char convert it through quint8 first; a byte from 0x80
// up would otherwise sign-extend where char is signed.
bool isAsciiLetter(char32_t c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool isIdentStart(char32_t c)
{
    if (c < 0x80)
        return c == '_' || isAsciiLetter(c);
    return QChar::isLetter(c);
}

// Marks count as parts so that a letter written as a base plus a combining accent stays in one
// identifier.
bool isIdentPart(char32_t c)
{
    if (c < 0x80)
        return c == '_' || isAsciiLetter(c) || (c >= '0' && c <= '9');
    return QChar::isLetterOrNumber(c) || QChar::isMark(c);
}

// Code points above 0xFFFF become two UTF-16 units. A lone surrogate code is appended as it is, so
// #55357#56832 (0xD83D, 0xDE00) joins up as the single character U+1F600.
void appendCodePoint(QString &text, char32_t c)
{
    if (QChar::requiresSurrogates(c)) {
        text.append(QChar(QChar::highSurrogate(c)));
        text.append(QChar(QChar::lowSurrogate(c)));
    } else {
        text.append(QChar(char16_t(c)));
    }
}

// Long names would make an error message unreadable.
QString shortened(const QString &text)
{
    constexpr qsizetype limit = 40;
    return text.size() <= limit ? text : text.left(limit) + QStringLiteral("...");
}

// Only visible ASCII is quoted; spaces, control characters and non-ASCII appear by number, so é
// reads as "character #233".
QString describeCharacter(char32_t c)
{
    if (c > 0x20 && c < 0x7F)
        return QStringLiteral("character '%1'").arg(QChar(char16_t(c)));
    return QStringLiteral("character #%1").arg(uint(c));
}

// Bytes that are not UTF-8 are most often a form saved before the IDE wrote Unicode.
constexpr char LegacyCodePageHint[] = " (text saved in a legacy code page reads with that code "
                                      "page named, as in dfmconv --codepage cp1252)";

bool isSymbol(char c)
{
    return std::string_view("=:[](),<>{}+").find(c) != std::string_view::npos;
}

} // namespace

// The kind is tested first, so a quoted string with the same letters is not a keyword.
bool TextFormToken::IsKeyword(const char *keyword) const
{
    return kind == Identifier && text.compare(QLatin1String(keyword), Qt::CaseInsensitive) == 0;
}

TextFormLexer::TextFormLexer(QByteArray text)
    : text_(std::move(text))
{
    // A byte order mark is stepped over without Advance, so the first real character is still at
    // column 1.
    if (text_.startsWith("\xEF\xBB\xBF"))
        pos_ = 3;
}

void TextFormLexer::Error(const QString &what, int line, int column) const
{
    throw EReadError(QStringLiteral("%1 at line %2, column %3").arg(what).arg(line).arg(column));
}

// Reports the position of the token found, since the lexer itself may already be past it.
void TextFormLexer::Expected(const QString &what, const TextFormToken &found) const
{
    Error(QStringLiteral("Expected %1 but found %2").arg(what, Describe(found)), found.line,
          found.column);
}

QString TextFormLexer::Describe(const TextFormToken &token)
{
    switch (token.kind) {
    case TextFormToken::End:
        return QStringLiteral("the end of the text");
    case TextFormToken::Identifier:
        return QStringLiteral("the identifier %1").arg(shortened(token.text));
    case TextFormToken::Integer:
        return QStringLiteral("the number %1").arg(token.integer);
    case TextFormToken::Float:
        return QStringLiteral("the number %1%2")
            .arg(shortened(QString::fromLatin1(token.number)))
            .arg(token.suffix ? QString(QLatin1Char(token.suffix)) : QString());
    case TextFormToken::String:
        return QStringLiteral("a string");
    case TextFormToken::Symbol:
        return QStringLiteral("'%1'").arg(token.text);
    }
    return {};
}

// A dot demands a new identifier start, so "A.", ".A", "A..B" and the empty string all fail; the
// final test catches the trailing dot and the empty name.
bool TextFormLexer::IsIdentifier(const QString &name)
{
    bool atStart = true;
    for (const char32_t c : name.toUcs4()) {
        if (atStart) {
            if (!isIdentStart(c))
                return false;
            atStart = false;
        } else if (c == '.') {
            atStart = true;
        } else if (!isIdentPart(c)) {
            return false;
        }
    }
    return !atStart;
}

bool TextFormLexer::IsSetNumber(const QString &member)
{
    bool ok = false;
    const uint value = member.toUInt(&ok);
    // Comparing with the number's own spelling admits one form per value: "7" passes, while "007"
    // and "+7" do not.
    return ok && value <= MaxSetNumber && member == QString::number(value);
}

// Fills the queue in text order up to the slot asked for. There are two slots, so ahead must be 0
// or 1, and the next call of Next overwrites what the returned reference points to.
const TextFormToken &TextFormLexer::Peek(int ahead)
{
    while (peekedCount_ <= ahead)
        peeked_[peekedCount_++] = Lex();
    return peeked_[ahead];
}

TextFormToken TextFormLexer::Next()
{
    if (peekedCount_ == 0)
        return Lex();
    TextFormToken token = std::move(peeked_[0]);
    // The second slot moves down even when it holds nothing current; peekedCount_ alone says which
    // slots count.
    peeked_[0] = std::move(peeked_[1]);
    --peekedCount_;
    return token;
}

// A zero byte within the text looks the same as the end, so code that must tell them apart asks
// AtEnd.
char TextFormLexer::ByteAt(qsizetype offset) const
{
    const qsizetype at = pos_ + offset;
    return at < text_.size() ? text_[at] : '\0';
}

// The lead byte gives the length and the top bits, and each following byte adds six more: C3 A9
// gives 3, then 3 << 6 | 0x29 = 0xE9, which is é. The position does not move.
char32_t TextFormLexer::CodePoint(int *length) const
{
    const auto byte = [this](int i) { return quint8(ByteAt(i)); };
    const quint8 first = byte(0);
    *length = 1;
    if (first < 0x80)
        return first;
    char32_t c = 0;
    char32_t minimum = 0;
    if (first >= 0xC2 && first <= 0xDF) {
        *length = 2;
        c = first & 0x1F;
        minimum = 0x80;
    } else if (first >= 0xE0 && first <= 0xEF) {
        *length = 3;
        c = first & 0x0F;
        minimum = 0x800;
    } else if (first >= 0xF0 && first <= 0xF4) {
        *length = 4;
        c = first & 0x07;
        minimum = 0x10000;
    } else {
        Error(QStringLiteral("Invalid UTF-8 byte 0x%1%2")
                  .arg(first, 2, 16, QLatin1Char('0'))
                  .arg(QLatin1String(LegacyCodePageHint)),
              line_, column_);
    }
    for (int i = 1; i < *length; ++i) {
        if (pos_ + i >= text_.size() || (byte(i) & 0xC0) != 0x80)
            Error(QStringLiteral("Invalid UTF-8 sequence%1").arg(QLatin1String(LegacyCodePageHint)),
                  line_, column_);
        c = c << 6 | (byte(i) & 0x3F);
    }
    // The minimum refuses overlong forms: E0 80 80 decodes to 0, below the 0x800 that three bytes
    // must reach. Surrogates and values past 0x10FFFF are refused too.
    if (c < minimum || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        Error(QStringLiteral("Invalid UTF-8 sequence%1").arg(QLatin1String(LegacyCodePageHint)),
              line_, column_);
    return c;
}

// Columns count code points, not bytes. Must not be called at the end, where the zero byte has
// length 1 and the position would leave the text.
void TextFormLexer::Advance()
{
    const char c = ByteAt();
    if (c == '\n' || (c == '\r' && ByteAt(1) != '\n')) {
        ++pos_;
        ++line_;
        column_ = 1;
        return;
    }
    // The CR of a CR LF pair changes neither line nor column; the LF after it counts the line
    // once.
    if (c == '\r') {
        ++pos_;
        return;
    }
    int length;
    CodePoint(&length);
    pos_ += length;
    ++column_;
}

void TextFormLexer::SkipWhitespace()
{
    while (!AtEnd()) {
        const char c = ByteAt();
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n')
            return;
        Advance();
    }
}

TextFormToken TextFormLexer::Lex()
{
    SkipWhitespace();
    TextFormToken token;
    token.line = line_;
    token.column = column_;
    // The token is still of kind End here, and asking again gives another one at the same place.
    if (AtEnd())
        return token;
    // Signs are tried with what follows them before the symbols, because '+' is also a symbol:
    // "+5" is a number, "+INF" a signed word, and "+ " the symbol.
    const char c = ByteAt();
    if (c == '\'' || c == '#') {
        LexString(token);
    } else if (isDigit(c) || c == '$' ||
               ((c == '-' || c == '+') && (isDigit(ByteAt(1)) || ByteAt(1) == '$'))) {
        LexNumber(token);
    } else if ((c == '-' || c == '+') && isAsciiLetter(char32_t(quint8(ByteAt(1))))) {
        LexSignedWord(token);
    } else if (isSymbol(c)) {
        token.kind = TextFormToken::Symbol;
        token.text = QString(QLatin1Char(c));
        Advance();
    } else {
        int length;
        const char32_t code = CodePoint(&length);
        if (!isIdentStart(code))
            Error(QStringLiteral("Unexpected %1").arg(describeCharacter(code)), line_, column_);
        token.kind = TextFormToken::Identifier;
        token.text = LexIdentifier();
    }
    return token;
}

// The caller has checked the first character, so the loop steps over it unseen, and again after
// each dot.
QString TextFormLexer::LexIdentifier()
{
    const qsizetype start = pos_;
    for (;;) {
        Advance();
        int length;
        while (!AtEnd() && isIdentPart(CodePoint(&length)))
            Advance();
        if (ByteAt() != '.')
            break;
        // The dot is taken only if the next byte could begin an identifier. A byte from 0x80 up is
        // let through here and checked in full once the dot is consumed.
        const char after = ByteAt(1);
        if (!isAsciiLetter(char32_t(quint8(after))) && after != '_' && quint8(after) < 0x80)
            break;
        Advance();
        if (AtEnd() || !isIdentStart(CodePoint(&length)))
            Error(QStringLiteral("Expected an identifier after '.'"), line_, column_);
    }
    return QString::fromUtf8(text_.mid(start, pos_ - start));
}

void TextFormLexer::LexNumber(TextFormToken &token)
{
    const qsizetype start = pos_;
    const bool negative = ByteAt() == '-';
    if (ByteAt() == '-' || ByteAt() == '+')
        Advance();
    const auto tooLarge = [&] {
        Error(QStringLiteral("The integer %1 does not fit in 64 bits")
                  .arg(shortened(QString::fromLatin1(text_.mid(start, pos_ - start)))),
              token.line, token.column);
    };
    if (ByteAt() == '$') {
        Advance();
        if (hexValue(ByteAt()) < 0)
            Error(QStringLiteral("Expected a hexadecimal digit after '$'"), line_, column_);
        quint64 value = 0;
        while (hexValue(ByteAt()) >= 0) {
            // A further digit shifts the value by four bits, so it may not exceed
            // 0x07FFFFFFFFFFFFFF beforehand. $7FFFFFFFFFFFFFFF passes; $8000000000000000 is
            // refused at its sixteenth digit, with a minus sign too.
            if (value > quint64(std::numeric_limits<qint64>::max()) >> 4)
                tooLarge();
            value = value << 4 | quint64(hexValue(ByteAt()));
            Advance();
        }
        if (value > quint64(std::numeric_limits<qint64>::max()))
            tooLarge();
        token.kind = TextFormToken::Integer;
        token.integer = negative ? -qint64(value) : qint64(value);
    } else {
        bool isFloat = false;
        while (isDigit(ByteAt()))
            Advance();
        if (ByteAt() == '.' && isDigit(ByteAt(1))) {
            isFloat = true;
            Advance();
            while (isDigit(ByteAt()))
                Advance();
        }
        // An exponent needs at least one digit, so "1e5" is a float, while "1e" leaves the 'e' for
        // the check at the end to refuse.
        if ((ByteAt() == 'e' || ByteAt() == 'E') &&
            (isDigit(ByteAt(1)) ||
             ((ByteAt(1) == '+' || ByteAt(1) == '-') && isDigit(ByteAt(2))))) {
            isFloat = true;
            Advance();
            if (ByteAt() == '+' || ByteAt() == '-')
                Advance();
            while (isDigit(ByteAt()))
                Advance();
        }
        token.number = text_.mid(start, pos_ - start);
        // Setting bit 0x20 lowers the letter's case. The suffix counts only when no identifier
        // character follows, and it makes a float even of "12s".
        const char suffix = char(ByteAt() | 0x20);
        const char after = ByteAt(1);
        if ((suffix == 's' || suffix == 'c' || suffix == 'd') &&
            !isIdentPart(char32_t(quint8(after))) && quint8(after) < 0x80) {
            token.suffix = suffix;
            Advance();
        }
        if (isFloat || token.suffix) {
            token.kind = TextFormToken::Float;
        } else {
            // Negative numbers reach one further. After 922337203685477580 a digit 8 is too large
            // for a positive number, but gives the lowest qint64 when negative.
            const quint64 limit = quint64(std::numeric_limits<qint64>::max()) + (negative ? 1 : 0);
            quint64 value = 0;
            for (const char digit : token.number) {
                if (!isDigit(digit))
                    continue;
                const auto d = quint64(digit - '0');
                if (value > (limit - d) / 10)
                    tooLarge();
                value = value * 10 + d;
            }
            token.kind = TextFormToken::Integer;
            // Subtracting while unsigned lets the lowest value through, whose positive counterpart
            // has no qint64.
            token.integer = negative ? qint64(0 - value) : qint64(value);
        }
    }
    // Without this check "12abc" would split into a number and an identifier.
    const char next = ByteAt();
    if (isIdentPart(char32_t(quint8(next))) || next == '.' || quint8(next) >= 0x80) {
        int length;
        Error(QStringLiteral("Unexpected %1 after a number")
                  .arg(describeCharacter(CodePoint(&length))),
              line_, column_);
    }
}

// Reads the whole word, then splits it after three letters: "-nand" becomes number "-NAN" with
// suffix 'd'. Unsigned INF or NAN does not come here and stays an identifier.
void TextFormLexer::LexSignedWord(TextFormToken &token)
{
    const char sign = ByteAt();
    Advance();
    const QString word = LexIdentifier().toUpper();
    const QString value = word.left(3);
    const QString suffix = word.mid(3);
    if ((value != QLatin1String("INF") && value != QLatin1String("NAN")) ||
        (!suffix.isEmpty() && suffix != QLatin1String("S") && suffix != QLatin1String("D")))
        Error(QStringLiteral("Expected a number, INF or NAN after '%1'").arg(QLatin1Char(sign)),
              token.line, token.column);
    token.kind = TextFormToken::Float;
    token.number = sign + value.toLatin1();
    token.suffix = suffix.isEmpty() ? 0 : char(suffix[0].toLower().unicode());
}

char32_t TextFormLexer::ReadCharacterCode()
{
    const int line = line_;
    const int column = column_;
    Advance();
    const bool hex = ByteAt() == '$';
    if (hex)
        Advance();
    const int base = hex ? 16 : 10;
    char32_t code = 0;
    int digits = 0;
    for (;; ++digits) {
        const int value = hex ? hexValue(ByteAt()) : (isDigit(ByteAt()) ? ByteAt() - '0' : -1);
        if (value < 0)
            break;
        // Checking after each digit keeps the product within 32 bits however many digits follow.
        code = code * base + char32_t(value);
        if (code > 0x10FFFF)
            Error(QStringLiteral("The character code after '#' is beyond the last code point "
                                 "1114111"),
                  line, column);
        Advance();
    }
    if (digits == 0)
        Error(QStringLiteral("Expected a character code after '#'"), line_, column_);
    return code;
}

// Quoted parts and character codes that touch form one token: 'a'#13'b' is three characters.
// Whitespace between them ends the token.
void TextFormLexer::LexString(TextFormToken &token)
{
    token.kind = TextFormToken::String;
    for (;;) {
        if (ByteAt() == '#') {
            appendCodePoint(token.text, ReadCharacterCode());
        } else if (ByteAt() == '\'') {
            const int line = line_;
            const int column = column_;
            Advance();
            for (;;) {
                const char c = ByteAt();
                if (AtEnd() || c == '\n' || c == '\r')
                    Error(QStringLiteral("Unterminated string"), line, column);
                // A quote closes the part unless another follows. In 'it''s' the first of the pair
                // is skipped and the second falls through to be appended.
                if (c == '\'') {
                    Advance();
                    if (ByteAt() != '\'')
                        break;
                }
                int length;
                appendCodePoint(token.text, CodePoint(&length));
                Advance();
            }
        } else {
            return;
        }
    }
}

QByteArray TextFormLexer::ReadHexData()
{
    // A token already peeked would have consumed some of the digits.
    Q_ASSERT(peekedCount_ == 0);
    QByteArray bytes;
    int high = -1;
    for (;;) {
        SkipWhitespace();
        if (AtEnd()) {
            TextFormToken end;
            end.line = line_;
            end.column = column_;
            Expected(QStringLiteral("a hexadecimal digit or '}'"), end);
        }
        const char c = ByteAt();
        if (c == '}') {
            if (high >= 0)
                Error(QStringLiteral("Expected a second hexadecimal digit before '}'"), line_,
                      column_);
            Advance();
            return bytes;
        }
        const int value = hexValue(c);
        if (value < 0) {
            int length;
            Error(QStringLiteral("Expected a hexadecimal digit or '}' but found %1")
                      .arg(describeCharacter(CodePoint(&length))),
                  line_, column_);
        }
        // The first digit waits in high across whitespace, so "4A" and "4 A" both give the byte
        // 0x4A.
        if (high < 0) {
            high = value;
        } else {
            bytes.append(char(high << 4 | value));
            high = -1;
        }
        Advance();
    }
}

} // namespace zel
