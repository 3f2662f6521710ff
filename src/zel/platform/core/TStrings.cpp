/*
 * Implements the shared list operations on top of the virtual Count, Get, Insert and Clear, so a
 * descendant supplies only the storage. Text and SetText convert to and from one string.
 * DefineProperties hands ReadData and WriteData to the filer, which stores the lines as a list of
 * string values.
 */
#include <zel/platform/core/TStrings.h>

#include <zel/platform/core/Exceptions.h>
#include <zel/platform/core/TReader.h>
#include <zel/platform/core/TWriter.h>

namespace zel {

int TStrings::Add(const QString &value)
{
    const int index = Count();
    Insert(index, value);
    return index;
}

void TStrings::AddStrings(const TStrings &strings)
{
    for (int i = 0; i < strings.Count(); ++i)
        Add(strings.Get(i));
}

int TStrings::IndexOf(const QString &value) const
{
    for (int i = 0; i < Count(); ++i)
        if (Get(i).compare(value, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QString TStrings::Text() const
{
    QString text;
    for (int i = 0; i < Count(); ++i) {
        text += Get(i);
        text += QLatin1String("\n");
    }
    return text;
}

void TStrings::SetText(const QString &text)
{
    Clear();
    QString line;
    // CR, LF and CRLF each end one line, so "a\r\n\nb" gives "a", "" and "b".
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\r' || c == u'\n') {
            Add(line);
            line.clear();
            if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
        } else {
            line += c;
        }
    }
    // Text after the last break is a line of its own, but a final break adds no empty line, so
    // "a\n" gives just "a".
    if (!line.isEmpty())
        Add(line);
}

QStringList TStrings::ToStringList() const
{
    QStringList list;
    list.reserve(Count());
    for (int i = 0; i < Count(); ++i)
        list.append(Get(i));
    return list;
}

void TStrings::Assign(const TPersistent *source)
{
    const auto *other = qobject_cast<const TStrings *>(source);
    if (other == nullptr) {
        TPersistent::Assign(source);
        return;
    }
    // Clearing would empty the source too if the list were assigned to itself.
    if (other == this)
        return;
    Clear();
    AddStrings(*other);
}

void TStrings::DefineProperties(TFiler &filer)
{
    // One line that may be stored is enough; an empty list, or one whose lines are all held back,
    // passes false.
    bool stored = false;
    for (int i = 0; i < Count() && !stored; ++i)
        stored = StoresLine(i);
    filer.DefineProperty(
        QStringLiteral("Strings"), [this](TReader &reader) { ReadData(reader); },
        [this](TWriter &writer) { WriteData(writer); }, stored);
}

bool TStrings::StoresLine(int) const
{
    return true;
}

void TStrings::ReadData(TReader &reader)
{
    // The lines read replace those already in the list.
    Clear();
    reader.ReadListBegin();
    while (!reader.EndOfList())
        Add(reader.ReadString());
    reader.ReadListEnd();
}

void TStrings::WriteData(TWriter &writer) const
{
    writer.WriteListBegin();
    for (int i = 0; i < Count(); ++i)
        if (StoresLine(i))
            writer.WriteString(Get(i));
    writer.WriteListEnd();
}

void TStrings::IndexError(int index) const
{
    throw EListError(QStringLiteral("List index out of bounds (%1)").arg(index));
}

} // namespace zel
