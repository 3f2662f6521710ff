/*
 * Turns filter text into a tree of nodes and tests that tree on one record at a time. The text is
 * cut whole into tokens first; then a recursive-descent parser, with a method for each level of
 * precedence, builds the tree, resolves field names to column indexes and converts constants to
 * suit the column they meet. Errors in the text therefore surface in the constructor, as
 * EFilterError with a 1-based position. Evaluation afterwards needs only the nodes and the record
 * store, and works in three-valued logic.
 */
#include <zel/platform/db/TFilterExpression.h>

#include <zel/platform/db/DBExceptions.h>
#include <zel/platform/db/FieldValue.h>
#include <zel/platform/db/TFields.h>

#include <cmath>
#include <cstring>

namespace zel {

namespace {

enum class TTokenKind { End, Name, String, Number, LParen, RParen, Operator };

struct TToken
{
    TTokenKind kind;
    QString text;
    int position; // 1-based
    // Set for a name written in [ ]. IsKeyword refuses such a token, so a field can be called
    // [Not] or [Null].
    bool bracketed = false;
};

// Being noreturn lets Operand end in a call to it without returning a value.
[[noreturn]] void fail(int position, const QString &what)
{
    throw EFilterError(QStringLiteral("Invalid filter at position %1: %2").arg(position).arg(what),
                       position);
}

// The dot makes a qualified name such as A.B one token. Digits count too, but tokenize looks for a
// number first, so a name that starts with a digit needs brackets.
bool isNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c == u'.' || c == u'$';
}

std::vector<TToken> tokenize(const QString &text)
{
    std::vector<TToken> tokens;
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n) {
        const QChar c = text[i];
        const int position = int(i) + 1;
        if (c.isSpace()) {
            ++i;
        } else if (c == u'\'') {
            QString value;
            ++i;
            for (;;) {
                // The position reported is that of the opening quote, not the end of the text.
                if (i >= n)
                    fail(position, QStringLiteral("the text constant is not closed by a quote"));
                if (text[i] == u'\'') {
                    // A doubled quote stands for one quote inside the text: 'it''s' yields it's. A
                    // single one ends the constant.
                    if (i + 1 < n && text[i + 1] == u'\'') {
                        value += u'\'';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                value += text[i++];
            }
            tokens.push_back({TTokenKind::String, value, position});
        } else if (c == u'[') {
            // The name runs to the next ']' and is taken as written, spaces included, so it cannot
            // contain a ']' itself.
            const qsizetype close = text.indexOf(u']', i + 1);
            if (close < 0)
                fail(position, QStringLiteral("the field name is not closed by ']'"));
            tokens.push_back({TTokenKind::Name, text.mid(i + 1, close - i - 1), position, true});
            i = close + 1;
        } else if (c.isDigit() || ((c == u'-' || c == u'.') && i + 1 < n && text[i + 1].isDigit() &&
                                   (tokens.empty() || tokens.back().kind == TTokenKind::Operator ||
                                    tokens.back().kind == TTokenKind::LParen))) {
            qsizetype end = i + 1;
            // Dots are not counted here: 1.2.3 becomes one token, and its meaning is settled in
            // Convert, by the type of the field it is compared with.
            while (end < n && (text[end].isDigit() || text[end] == u'.'))
                ++end;
            if (end < n && (text[end] == u'e' || text[end] == u'E')) {
                qsizetype exponent = end + 1;
                if (exponent < n && (text[exponent] == u'+' || text[exponent] == u'-'))
                    ++exponent;
                // The exponent is taken only when a digit follows. 2e5 is one number; for 2e the
                // token stops before the e, and the next check rejects it.
                if (exponent < n && text[exponent].isDigit()) {
                    end = exponent;
                    while (end < n && text[end].isDigit())
                        ++end;
                }
            }
            // Without this, 12abc would split into a number and a name. The error points at the a,
            // position 3.
            if (end < n && isNameChar(text[end]))
                fail(int(end) + 1, QStringLiteral("a number cannot run into a name"));
            tokens.push_back({TTokenKind::Number, text.mid(i, end - i), position});
            i = end;
        } else if (isNameChar(c)) {
            qsizetype end = i + 1;
            while (end < n && isNameChar(text[end]))
                ++end;
            tokens.push_back({TTokenKind::Name, text.mid(i, end - i), position});
            i = end;
        } else if (c == u'(' || c == u')') {
            tokens.push_back({c == u'(' ? TTokenKind::LParen : TTokenKind::RParen, c, position});
            ++i;
        } else if (c == u'=' || c == u'<' || c == u'>') {
            QString op = c;
            // Two characters join when the second is '=' or the pair is '<>'. That makes '==' one
            // token as well, which the operator table in Comparison then rejects.
            if (i + 1 < n && (text[i + 1] == u'=' || (c == u'<' && text[i + 1] == u'>'))) {
                op += text[i + 1];
                ++i;
            }
            ++i;
            tokens.push_back({TTokenKind::Operator, op, position});
        } else {
            fail(position, QStringLiteral("unexpected character '%1'").arg(c));
        }
    }
    // The list always closes with End, placed one past the text, so the parser can look at the
    // next token without testing for the end of the vector.
    tokens.push_back({TTokenKind::End, QString(), int(n) + 1});
    return tokens;
}

// The outcome of a condition. Unknown comes from comparing with a null and travels up through And,
// Or and Not.
enum class TTri : qint8 { False, True, Unknown };

enum class TOperator { Equal, NotEqual, Less, Greater, LessOrEqual, GreaterOrEqual };

// A value to compare: a field's column, or a constant already in the field's storage.
struct TOperand
{
    // Zero-based column in the record store; -1 marks a constant.
    int column = -1;
    // Of a field: the type of the values its column holds.
    TFieldType type = ftUnknown;
    // Kept for the positions and names in error messages, and as the source text that Convert
    // reads for a constant.
    TToken token{TTokenKind::End, {}, 0};
    // Tells which of integer, number and bytes holds a constant's value once Convert has run.
    TColumn::TStorage storage = TColumn::TStorage::Bytes;
    qint64 integer = 0;
    double number = 0;
    QByteArray bytes;
    // Set only for quoted text containing '*' that is compared with a string field by = or <>.
    bool wildcard = false;
};

// One side of a comparison for one record. For a constant, bytes is a view into the operand's own
// array, so the operand must outlive it.
struct TScalar
{
    bool null = false;
    TColumn::TStorage storage = TColumn::TStorage::Bytes;
    qint64 integer = 0;
    double number = 0;
    QByteArrayView bytes;
};

// A constant is passed on as Convert left it. A field is read from its column, with the null test
// first so that no value is asked of a null cell.
TScalar scalar(const TOperand &operand, const TRecordStore &records, qsizetype row)
{
    TScalar value;
    if (operand.column < 0) {
        value.storage = operand.storage;
        value.integer = operand.integer;
        value.number = operand.number;
        value.bytes = operand.bytes;
        return value;
    }
    const TColumn &column = records.Column(operand.column);
    value.storage = column.Storage();
    if (column.IsNull(row)) {
        value.null = true;
        return value;
    }
    switch (value.storage) {
    case TColumn::TStorage::Integer:
        value.integer = column.Integer(row);
        break;
    case TColumn::TStorage::Float:
        value.number = column.Float(row);
        break;
    case TColumn::TStorage::Bytes:
        value.bytes = column.Bytes(row);
        break;
    }
    return value;
}

// '*' matches any run of bytes; UTF-8 keeps characters whole since '*' is a single byte.
bool globMatch(QByteArrayView text, QByteArrayView pattern)
{
    // star is the place of the latest '*' in the pattern, resume the text position up to which it
    // has swallowed. On a mismatch the pattern returns to just after the star, which swallows one
    // more byte. With text abcb and pattern *b, the b at index 1 matches, c does not, and the
    // retries go on until the last b ends both. Going back to the latest star alone is enough,
    // since it can absorb whatever an earlier one would have.
    qsizetype t = 0, p = 0, star = -1, resume = 0;
    while (t < text.size()) {
        // Tested before equality, so that a '*' in the text is not matched as a plain byte against
        // the pattern's star.
        if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            resume = t;
        } else if (p < pattern.size() && pattern[p] == text[t]) {
            ++p;
            ++t;
        } else if (star >= 0) {
            p = star + 1;
            t = ++resume;
        } else {
            return false;
        }
    }
    // The text is used up; stars left in the pattern match an empty run, so ab fits ab*.
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

// Gives -1, 0 or 1 by comparing, not by subtracting, which could overflow for large qint64 values.
template <class T> int order(T a, T b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

} // namespace

// One condition of the tree. And and Or use left and right, Not uses left alone, IsNull uses a and
// negate, and Compare uses op, a and b; the remaining members keep their defaults.
struct TFilterExpression::TNode
{
    enum class TKind { And, Or, Not, Compare, IsNull } kind;
    std::unique_ptr<TNode> left;
    std::unique_ptr<TNode> right;
    TOperator op = TOperator::Equal;
    TOperand a;
    TOperand b;
    bool negate = false;

    TTri Evaluate(const TRecordStore &records, qsizetype row) const
    {
        switch (kind) {
        // False on either side decides, so the right side is skipped after a False left. After
        // Unknown it must still be tested, because Unknown AND False is False.
        case TKind::And: {
            const TTri x = left->Evaluate(records, row);
            if (x == TTri::False)
                return TTri::False;
            const TTri y = right->Evaluate(records, row);
            if (y == TTri::False)
                return TTri::False;
            return x == TTri::True && y == TTri::True ? TTri::True : TTri::Unknown;
        }
        // The mirror of And: True on either side decides, even when the other is Unknown.
        case TKind::Or: {
            const TTri x = left->Evaluate(records, row);
            if (x == TTri::True)
                return TTri::True;
            const TTri y = right->Evaluate(records, row);
            if (y == TTri::True)
                return TTri::True;
            return x == TTri::False && y == TTri::False ? TTri::False : TTri::Unknown;
        }
        case TKind::Not: {
            const TTri x = left->Evaluate(records, row);
            // Unknown stays Unknown, so NOT (X = 1) does not pass a record whose X is null.
            return x == TTri::Unknown ? x : (x == TTri::True ? TTri::False : TTri::True);
        }
        case TKind::IsNull:
            // Never Unknown. For IS NOT NULL negate is true, so a null cell gives true != true,
            // which is False.
            return (records.Column(a.column).IsNull(row) != negate) ? TTri::True : TTri::False;
        case TKind::Compare:
            return Compare(records, row);
        }
        return TTri::Unknown;
    }

    TTri Compare(const TRecordStore &records, qsizetype row) const
    {
        const TScalar x = scalar(a, records, row);
        const TScalar y = scalar(b, records, row);
        if (x.null || y.null)
            return TTri::Unknown;
        int result = 0;
        // Looking at x alone is enough for two fields, since CheckComparable refuses text against
        // anything else.
        if (x.storage == TColumn::TStorage::Bytes) {
            if (a.wildcard || b.wildcard) {
                // The side with the wildcard is the pattern, whichever side of the operator it was
                // written on.
                const bool match =
                    a.wildcard ? globMatch(y.bytes, x.bytes) : globMatch(x.bytes, y.bytes);
                // Only = and <> reach this point. For Name <> 'A*' and the name Bob, match is
                // false and so is op == Equal; the two agree, and the result is True.
                return (match == (op == TOperator::Equal)) ? TTri::True : TTri::False;
            }
            // Text is ordered by its bytes, letter case included, which for UTF-8 is also code
            // point order. When one text begins with the other, the shorter comes first: ab < abc.
            // With no common bytes memcmp is skipped, as an empty view may hold a null pointer.
            const size_t common = size_t(std::min(x.bytes.size(), y.bytes.size()));
            result = common ? std::memcmp(x.bytes.data(), y.bytes.data(), common) : 0;
            if (result == 0)
                result = order(x.bytes.size(), y.bytes.size());
        } else if (x.storage == TColumn::TStorage::Integer &&
                   y.storage == TColumn::TStorage::Integer) {
            result = order(x.integer, y.integer);
        } else {
            // Mixed storages meet as doubles: an integer column holding 2, tested against 2.5, is
            // ordered as 2.0 < 2.5.
            const double p = x.storage == TColumn::TStorage::Integer ? double(x.integer) : x.number;
            const double q = y.storage == TColumn::TStorage::Integer ? double(y.integer) : y.number;
            result = order(p, q);
        }
        bool holds = false;
        switch (op) {
        case TOperator::Equal:
            holds = result == 0;
            break;
        case TOperator::NotEqual:
            holds = result != 0;
            break;
        case TOperator::Less:
            holds = result < 0;
            break;
        case TOperator::Greater:
            holds = result > 0;
            break;
        case TOperator::LessOrEqual:
            holds = result <= 0;
            break;
        case TOperator::GreaterOrEqual:
            holds = result >= 0;
            break;
        }
        return holds ? TTri::True : TTri::False;
    }
};

namespace {

using TNode = TFilterExpression::TNode;

// Reads the tokens from left to right, each method consuming just what belongs to it. The fields
// are used only during parsing: the tree keeps column indexes, so it fits only record stores with
// the same columns.
class TParser
{
public:
    TParser(const QString &text, const TFields &fields)
        : tokens_(tokenize(text))
        , fields_(fields)
    {}

    std::unique_ptr<TNode> Parse()
    {
        if (Peek().kind == TTokenKind::End)
            fail(Peek().position, QStringLiteral("the filter is empty"));
        auto node = Condition();
        // A complete condition must use up the text; a stray ')' or a second condition without AND
        // or OR ends here.
        if (Peek().kind != TTokenKind::End)
            fail(Peek().position, QStringLiteral("unexpected '%1'").arg(Peek().text));
        return node;
    }

private:
    const TToken &Peek() const { return tokens_[next_]; }
    // The reference stays good after further calls, because the vector does not change once the
    // parser is constructed.
    const TToken &Take() { return tokens_[next_++]; }
    // Keywords are ordinary name tokens, recognised only where the grammar looks for them.
    bool IsKeyword(const TToken &token, const char *keyword) const
    {
        return token.kind == TTokenKind::Name && !token.bracketed &&
               token.text.compare(QLatin1String(keyword), Qt::CaseInsensitive) == 0;
    }

    std::unique_ptr<TNode> Binary(TNode::TKind kind, std::unique_ptr<TNode> left,
                                  std::unique_ptr<TNode> right)
    {
        auto node = std::make_unique<TNode>();
        node->kind = kind;
        node->left = std::move(left);
        node->right = std::move(right);
        return node;
    }

    // The loop groups to the left: A OR B OR C becomes (A OR B) OR C.
    std::unique_ptr<TNode> Condition()
    {
        auto node = Term();
        while (IsKeyword(Peek(), "OR")) {
            Take();
            node = Binary(TNode::TKind::Or, std::move(node), Term());
        }
        return node;
    }

    // Called from Condition for each side of an OR, so AND binds tighter: A OR B AND C is A OR (B
    // AND C).
    std::unique_ptr<TNode> Term()
    {
        auto node = Factor();
        while (IsKeyword(Peek(), "AND")) {
            Take();
            node = Binary(TNode::TKind::And, std::move(node), Factor());
        }
        return node;
    }

    std::unique_ptr<TNode> Factor()
    {
        if (IsKeyword(Peek(), "NOT")) {
            Take();
            // NOT takes just the next factor: NOT A = 1 AND B = 2 negates only A = 1. Calling
            // Factor again also allows NOT NOT.
            return Binary(TNode::TKind::Not, Factor(), nullptr);
        }
        if (Peek().kind == TTokenKind::LParen) {
            Take();
            auto node = Condition();
            if (Peek().kind != TTokenKind::RParen)
                fail(Peek().position, QStringLiteral("expected ')'"));
            Take();
            return node;
        }
        return Comparison();
    }

    TOperand Operand()
    {
        const TToken &token = Take();
        TOperand operand;
        operand.token = token;
        switch (token.kind) {
        case TTokenKind::Name:
            // Fields are looked up before TRUE and FALSE, so a field with such a name wins over
            // the constant.
            if (TField *field = fields_.FindField(token.text)) {
                if (field->Calculated())
                    fail(token.position,
                         QStringLiteral("field '%1' is calculated").arg(token.text));
                // Field numbers start at 1 and columns at 0: field 3 is column 2.
                operand.column = field->FieldNo() - 1;
                operand.type = BaseFieldType(field->DataType());
                operand.storage = TColumn::StorageOf(operand.type);
            } else if (!IsKeyword(token, "TRUE") && !IsKeyword(token, "FALSE")) {
                fail(token.position, QStringLiteral("field '%1' not found").arg(token.text));
            }
            // TRUE and FALSE leave with column -1 and a Name token, by which Convert knows them.
            return operand;
        case TTokenKind::String:
        case TTokenKind::Number:
            return operand;
        default:
            break;
        }
        fail(token.position,
             token.kind == TTokenKind::End
                 ? QStringLiteral("the filter ends where a value was expected")
                 : QStringLiteral("expected a field or a value, not '%1'").arg(token.text));
    }

    std::unique_ptr<TNode> Comparison()
    {
        TOperand left = Operand();
        auto node = std::make_unique<TNode>();
        if (IsKeyword(Peek(), "IS")) {
            Take();
            node->kind = TNode::TKind::IsNull;
            if (IsKeyword(Peek(), "NOT")) {
                Take();
                node->negate = true;
            }
            if (!IsKeyword(Peek(), "NULL"))
                fail(Peek().position, QStringLiteral("expected NULL"));
            Take();
            // Checked only after NULL was read, but reported at the operand, where the mistake is.
            if (left.column < 0)
                fail(left.token.position, QStringLiteral("IS NULL needs a field"));
            node->a = std::move(left);
            return node;
        }
        const TToken &opToken = Peek();
        if (opToken.kind != TTokenKind::Operator)
            fail(
                opToken.position,
                opToken.kind == TTokenKind::End
                    ? QStringLiteral("expected a comparison operator")
                    : QStringLiteral("expected a comparison operator, not '%1'").arg(opToken.text));
        Take();
        static const QHash<QString, TOperator> operators{
            {QStringLiteral("="), TOperator::Equal},
            {QStringLiteral("<>"), TOperator::NotEqual},
            {QStringLiteral("<"), TOperator::Less},
            {QStringLiteral(">"), TOperator::Greater},
            {QStringLiteral("<="), TOperator::LessOrEqual},
            {QStringLiteral(">="), TOperator::GreaterOrEqual},
        };
        const auto found = operators.constFind(opToken.text);
        if (found == operators.cend())
            fail(opToken.position, QStringLiteral("unknown operator '%1'").arg(opToken.text));
        node->kind = TNode::TKind::Compare;
        node->op = *found;
        TOperand right = Operand();
        // Convert needs this because '*' is a wildcard only with = and <>; with < it is a plain
        // character.
        const bool equality = node->op == TOperator::Equal || node->op == TOperator::NotEqual;
        // A constant takes its type from the field opposite, so 1 = 1 has nothing to be read as.
        if (left.column < 0 && right.column < 0)
            fail(left.token.position, QStringLiteral("a comparison needs a field on one side"));
        if (left.column >= 0 && right.column >= 0) {
            CheckComparable(left, right);
        } else if (left.column >= 0) {
            Convert(right, left, equality);
        } else {
            // The sides are not swapped, so 5 < X keeps its operator and its meaning.
            Convert(left, right, equality);
        }
        node->a = std::move(left);
        node->b = std::move(right);
        return node;
    }

    static TFieldType TypeOf(const TOperand &field) { return field.type; }

    // Text goes only with text, and blobs with nothing. Integer and float columns may meet, since
    // Compare brings them to double.
    void CheckComparable(const TOperand &a, const TOperand &b) const
    {
        const bool textA = a.storage == TColumn::TStorage::Bytes;
        const bool textB = b.storage == TColumn::TStorage::Bytes;
        if (TypeOf(a) == ftBlob || TypeOf(b) == ftBlob || textA != textB)
            fail(b.token.position, QStringLiteral("fields '%1' and '%2' cannot be compared")
                                       .arg(a.token.text, b.token.text));
    }

    // Turns a constant into the storage of the field it is compared with.
    void Convert(TOperand &constant, const TOperand &field, bool equality) const
    {
        const TFieldType type = TypeOf(field);
        const TToken &token = constant.token;
        QString text = token.text;
        if (token.kind == TTokenKind::Name)
            text = IsKeyword(token, "TRUE") ? QStringLiteral("True") : QStringLiteral("False");
        if (type == ftBlob)
            fail(token.position,
                 QStringLiteral("blob field '%1' cannot be compared").arg(field.token.text));
        // Any constant is plain text here: Code = 12 compares with the bytes of "12", and TRUE
        // with "True".
        if (type == ftString) {
            constant.storage = TColumn::TStorage::Bytes;
            constant.bytes = text.toUtf8();
            constant.wildcard = equality && token.kind == TTokenKind::String && text.contains(u'*');
            return;
        }
        // Operand let only TRUE and FALSE through as names that are not fields, and only a Boolean
        // field can take them.
        if (token.kind == TTokenKind::Name && type != ftBoolean)
            fail(token.position, QStringLiteral("field '%1' not found").arg(token.text));
        try {
            if (type == ftInteger || type == ftLargeint || type == ftFloat) {
                const double number = ValueFromText(text, ftFloat).toDouble();
                // A whole number becomes an integer even when written 5.0, while 2.5 stays a float
                // and is compared as one. The bound keeps the cast within qint64, whose limit is
                // about 9.22e18.
                if (type != ftFloat && number == std::floor(number) && std::abs(number) < 9e18) {
                    constant.storage = TColumn::TStorage::Integer;
                    constant.integer = qint64(number);
                } else {
                    constant.storage = TColumn::TStorage::Float;
                    constant.number = number;
                }
                return;
            }
            const QVariant value = ValueFromText(text, type);
            // Thrown only to reach the handler below, which writes the message; hence the empty
            // text.
            if (VarIsNull(value))
                throw EConvertError(QString());
            constant.storage = TColumn::TStorage::Integer;
            constant.integer = TColumn::StorageInteger(type, value);
        } catch (const EConvertError &) {
            fail(token.position, QStringLiteral("'%1' is not a valid %2 value for field '%3'")
                                     .arg(text, FieldTypeName(type).toLower(), field.token.text));
        }
    }

    std::vector<TToken> tokens_;
    size_t next_ = 0;
    const TFields &fields_;
};

} // namespace

// Parse returns a tree or throws, so root_ is never null in a constructed filter and Matches need
// not test it.
TFilterExpression::TFilterExpression(const QString &text, const TFields &fields)
    : root_(TParser(text, fields).Parse())
{}

// Defined here because unique_ptr needs the complete TNode to delete it, and the header only
// declares that type.
TFilterExpression::~TFilterExpression() = default;

bool TFilterExpression::Matches(const TRecordStore &records, qsizetype row) const
{
    return root_->Evaluate(records, row) == TTri::True;
}

} // namespace zel
