#include "ObjectBinaryToText.h"

#include "Exceptions.h"
#include "TReader.h"
#include "TextFormLexer.h"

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

// Printable ASCII goes between quotes, every other character as #n with n its code point.
QByteArray quoted(const QString &text)
{
    QByteArray out;
    bool inQuotes = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t c = text[i].unicode();
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text[i], text[i + 1]);
            ++i;
        }
        if (c >= 0x20 && c < 0x7F) {
            if (!inQuotes)
                out += '\'';
            inQuotes = true;
            out += c == '\'' ? QByteArray("''") : QByteArray(1, char(c));
        } else {
            if (inQuotes)
                out += '\'';
            inQuotes = false;
            out += '#' + QByteArray::number(uint(c));
        }
    }
    if (inQuotes || out.isEmpty())
        out += out.isEmpty() ? "''" : "'";
    return out;
}

// The shortest digits that read back to the same value, always with a '.' or an exponent so
// that they read back as a float.
template <typename T> QByteArray formatFloat(T value)
{
    if (std::isnan(value))
        return std::signbit(value) ? "-NAN" : "+NAN";
    if (std::isinf(value))
        return value < 0 ? "-INF" : "+INF";
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    QByteArray text(buffer, result.ptr - buffer);
    if (!text.contains('.') && !text.contains('e'))
        text += ".0";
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

    TStream &input_;
    TReader reader_;
    QByteArray out_;
    int depth_ = 0;
};

QByteArray BinaryToText::Convert()
{
    reader_.ReadSignature();
    ConvertObject(0);
    if (reader_.Offset() < input_.Size())
        reader_.Error(QStringLiteral("Expected the end of the stream after the root component"));
    return out_;
}

void BinaryToText::ErrorAt(qint64 offset, const QString &what)
{
    input_.SetPosition(offset);
    reader_.Error(what);
}

QString BinaryToText::ReadName(const char *what, bool allowEmpty)
{
    const qint64 start = reader_.Offset();
    const QString name = reader_.ReadStr();
    if ((allowEmpty && name.isEmpty()) || TextFormLexer::IsIdentifier(name))
        return name;
    ErrorAt(start,
            QStringLiteral("Expected %1 but found %2")
                .arg(QLatin1String(what), name.isEmpty() ? QStringLiteral("an empty name")
                                                         : QString::fromLatin1(quoted(name))));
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
                                                    : QString::fromLatin1(quoted(ident))));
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
        out_ += QByteArray::number(reader_.ReadInt64());
        return;
    case TValueType::vaExtended:
        out_ += formatFloat(reader_.ReadFloat());
        return;
    case TValueType::vaDouble:
        // The text form has no double; it reads back as an extended float of the same value.
        out_ += formatFloat(double(reader_.ReadFloat()));
        return;
    case TValueType::vaSingle:
        out_ += formatFloat(float(reader_.ReadFloat())) + 's';
        return;
    case TValueType::vaDate:
        out_ += formatFloat(double(reader_.ReadFloat())) + 'd';
        return;
    case TValueType::vaCurrency:
        // The text holds the value times 10000, which is the stored integer itself.
        out_ += QByteArray::number(reader_.ReadCurrency()) + 'c';
        return;
    case TValueType::vaString:
    case TValueType::vaLString:
    case TValueType::vaUTF8String:
    case TValueType::vaWString:
        out_ += quoted(reader_.ReadString());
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
    reader_.Error(
        QStringLiteral("Expected a value but found the unknown value tag %1").arg(quint8(type)));
}

void BinaryToText::ConvertList(int indent)
{
    const Nesting nesting(*this);
    reader_.ReadListBegin();
    out_ += '(';
    if (reader_.EndOfList()) {
        out_ += ')';
    } else {
        while (!reader_.EndOfList()) {
            out_ += '\n' + spaces(indent + IndentStep);
            ConvertValue(indent + IndentStep);
        }
        out_ += '\n' + spaces(indent) + ')';
    }
    reader_.ReadListEnd();
}

void BinaryToText::ConvertCollection(int indent)
{
    const Nesting nesting(*this);
    reader_.ReadValue();
    out_ += '<';
    while (!reader_.EndOfList()) {
        out_ += '\n' + spaces(indent + IndentStep) + "item";
        if (isInteger(reader_.NextValue()))
            out_ += " [" + QByteArray::number(reader_.ReadInt64()) + ']';
        out_ += '\n';
        reader_.ReadListBegin();
        while (!reader_.EndOfList())
            ConvertProperty(indent + 2 * IndentStep);
        reader_.ReadListEnd();
        out_ += spaces(indent + IndentStep) + "end";
    }
    reader_.ReadListEnd();
    out_ += '>';
}

void BinaryToText::ConvertBinary(int indent)
{
    const QByteArray bytes = reader_.ReadBinary();
    out_ += '{';
    for (qsizetype i = 0; i < bytes.size(); i += HexBytesPerLine)
        out_ +=
            '\n' + spaces(indent + IndentStep) + bytes.mid(i, HexBytesPerLine).toHex().toUpper();
    out_ += '\n' + spaces(indent) + '}';
}

void BinaryToText::ConvertSet()
{
    reader_.ReadValue();
    QByteArrayList members;
    for (;;) {
        const qint64 start = reader_.Offset();
        const QString member = reader_.ReadStr();
        if (member.isEmpty())
            break;
        if (!TextFormLexer::IsIdentifier(member) && !TextFormLexer::IsSetNumber(member))
            ErrorAt(start, QStringLiteral("Expected a set member but found %1")
                               .arg(QString::fromLatin1(quoted(member))));
        members.append(member.toUtf8());
    }
    out_ += '[' + members.join(", ") + ']';
}

} // namespace

void ObjectBinaryToText(TStream &input, TStream &output, const TextFormOptions &options)
{
    BinaryToText converter(input, options);
    const QByteArray text = converter.Convert();
    output.WriteBuffer(text.constData(), text.size());
}

} // namespace zel
