#pragma once

#include <QByteArray>
#include <QString>

namespace zel {

// Objects, lists and collections nested deeper than this are taken for damaged or hostile input,
// in either form of a component description.
constexpr int MaxTextFormNesting = 200;

// The largest member of a set of small integers: a set holds at most 256 members.
constexpr uint MaxSetNumber = 255;

// One token of the text form of a component description.
struct TextFormToken
{
    enum Kind { End, Identifier, Integer, Float, String, Symbol };

    Kind kind = End;
    // The identifier (dots included), the string's value, or the symbol.
    QString text;
    qint64 integer = 0;
    // A float as written, sign included, suffix excluded; or INF or NAN after their sign.
    QByteArray number;
    // 's' single, 'c' currency, 'd' date, or 0 for an extended float.
    char suffix = 0;
    int line = 1;
    int column = 1;

    bool IsSymbol(char symbol) const { return kind == Symbol && text == QLatin1Char(symbol); }
    bool IsKeyword(const char *keyword) const;
};

// Splits UTF-8 text into tokens, with one token of lookahead beyond the next. Errors raise
// EReadError naming the line and column.
class TextFormLexer
{
public:
    explicit TextFormLexer(QByteArray text);

    // The token after the next `ahead` ones (0 or 1), without consuming it.
    const TextFormToken &Peek(int ahead = 0);
    TextFormToken Next();
    // The bytes of binary data written in hexadecimal, read up to and including the closing
    // brace. Call right after consuming the opening brace.
    QByteArray ReadHexData();

    [[noreturn]] void Error(const QString &what, int line, int column) const;
    [[noreturn]] void Expected(const QString &what, const TextFormToken &found) const;

    // A name, possibly dotted, that the text form writes bare.
    static bool IsIdentifier(const QString &name);
    // A member of a set of small integers (set of 0..255), which streams hold as its decimal.
    static bool IsSetNumber(const QString &member);
    static QString Describe(const TextFormToken &token);

private:
    TextFormToken Lex();
    void LexNumber(TextFormToken &token);
    void LexSignedWord(TextFormToken &token);
    void LexString(TextFormToken &token);
    QString LexIdentifier();
    char32_t ReadCharacterCode();
    void SkipWhitespace();
    bool AtEnd() const { return pos_ >= text_.size(); }
    // The byte at the position plus offset, or 0 past the end.
    char ByteAt(qsizetype offset = 0) const;
    // The code point at the position, checked as UTF-8; length receives its byte count.
    char32_t CodePoint(int *length) const;
    void Advance();

    QByteArray text_;
    qsizetype pos_ = 0;
    int line_ = 1;
    int column_ = 1;
    TextFormToken peeked_[2];
    int peekedCount_ = 0;
};

} // namespace zel
