/*
 * Scans SQL text in single passes, without parsing it, to find parameters, comments, the first
 * word and the table read. The scanners share skipLiteral, which jumps over quoted text and
 * comments so that a ':' or '?' inside them is not taken for a parameter. The rewriting functions
 * keep in copied the end of the source already dealt with, and append the stretch before each
 * replacement. While copied is still 0 nothing was replaced, and the source string itself is
 * returned. LeadingKeyword works on the output of WithoutComments, and SQLParamNames on that of
 * ToPositionalSQL.
 */
#include <zel/platform/db/private/SQLText.h>

namespace zel {

namespace {

bool isIdentifierStart(QChar c)
{
    return c.isLetter() || c == u'_';
}

// A '$' may continue a word but not start one, so isIdentifierStart leaves it out.
bool isIdentifierChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c == u'$';
}

// The end of the quoted text, comment or plain character that starts at i.
qsizetype skipLiteral(const QString &sql, qsizetype i)
{
    const qsizetype n = sql.size();
    const QChar c = sql[i];
    if (c == u'\'' || c == u'"') {
        qsizetype j = i + 1;
        while (j < n) {
            if (sql[j] == c) {
                // A doubled quote stands for one quote inside the text: 'it''s' is skipped as one
                // literal of seven characters. Text that is not closed runs to the end of the
                // statement.
                if (j + 1 < n && sql[j + 1] == c) {
                    j += 2;
                    continue;
                }
                return j + 1;
            }
            ++j;
        }
        return n;
    }
    if (c == u'-' && i + 1 < n && sql[i + 1] == u'-') {
        // The newline is not part of the comment, so WithoutComments keeps the line break.
        const qsizetype end = sql.indexOf(u'\n', i);
        return end < 0 ? n : end;
    }
    if (c == u'/' && i + 1 < n && sql[i + 1] == u'*') {
        const qsizetype end = sql.indexOf(QLatin1String("*/"), i + 2);
        return end < 0 ? n : end + 2;
    }
    // Giving i back tells the callers that the character is plain and that they must advance
    // themselves.
    return i;
}

} // namespace

TPositionalSQL ToPositionalSQL(const QString &sql)
{
    // Runs without parameters are copied whole, and a text without any is shared, not copied:
    // every open and execute passes its statement through here.
    TPositionalSQL result;
    const qsizetype n = sql.size();
    qsizetype copied = 0;
    qsizetype i = 0;
    while (i < n) {
        const qsizetype skipped = skipLiteral(sql, i);
        if (skipped != i) {
            i = skipped;
            continue;
        }
        if (sql[i] != u':' || i + 1 >= n) {
            ++i;
            continue;
        }
        // Both colons of a "::" go at once; otherwise the second one in "x::int" would start a
        // parameter named int.
        if (sql[i + 1] == u':') {
            i += 2;
            continue;
        }
        if (!isIdentifierStart(sql[i + 1])) {
            ++i;
            continue;
        }
        qsizetype end = i + 2;
        while (end < n && isIdentifierChar(sql[end]))
            ++end;
        if (copied == 0)
            result.Text.reserve(n);
        // For "a=:id" the colon is at 2 and end is 5: the text gets "a=" and '?', the names get
        // "id", and copying goes on from 5.
        result.Text += QStringView(sql).mid(copied, i - copied);
        result.Text += u'?';
        result.Names << sql.mid(i + 1, end - i - 1);
        i = copied = end;
    }
    if (copied == 0)
        result.Text = sql;
    else
        result.Text += QStringView(sql).mid(copied);
    return result;
}

QString ToNumberedSQL(const QString &positional)
{
    QString text;
    const qsizetype n = positional.size();
    qsizetype copied = 0;
    int number = 0;
    for (qsizetype i = 0; i < n;) {
        const qsizetype skipped = skipLiteral(positional, i);
        if (skipped != i) {
            i = skipped;
            continue;
        }
        if (positional[i] == u'?') {
            text += QStringView(positional).mid(copied, i - copied);
            // Numbers follow the places, so "a=? AND b=?" becomes "a=$1 AND b=$2" and the order of
            // the values still holds.
            text += u'$' + QString::number(++number);
            copied = i + 1;
        }
        ++i;
    }
    if (copied == 0)
        return positional;
    text += QStringView(positional).mid(copied);
    return text;
}

QString WithoutComments(const QString &sql)
{
    QString text;
    const qsizetype n = sql.size();
    qsizetype copied = 0;
    qsizetype i = 0;
    while (i < n) {
        const qsizetype skipped = skipLiteral(sql, i);
        if (skipped == i) {
            ++i;
            continue;
        }
        if (sql[i] == u'-' || sql[i] == u'/') {
            text += QStringView(sql).mid(copied, i - copied);
            text += u' ';
            copied = skipped;
        }
        i = skipped;
    }
    if (copied == 0)
        return sql;
    text += QStringView(sql).mid(copied);
    return text;
}

QString LeadingKeyword(const QString &sql)
{
    const QString text = WithoutComments(sql);
    qsizetype start = 0;
    while (start < text.size() && text[start].isSpace())
        ++start;
    qsizetype end = start;
    while (end < text.size() && isIdentifierChar(text[end]))
        ++end;
    // The test for an empty word comes first, as start may equal the size of the text, where there
    // is no character to read.
    if (end == start || !isIdentifierStart(text[start]))
        return {};
    return text.mid(start, end - start).toUpper();
}

QStringList SQLParamNames(const QString &sql)
{
    QStringList names;
    for (const QString &name : ToPositionalSQL(sql).Names) {
        bool known = false;
        // Names that differ only in case are one parameter, listed in the spelling met first:
        // ":Id" and ":ID" give "Id".
        for (const QString &seen : std::as_const(names))
            known = known || seen.compare(name, Qt::CaseInsensitive) == 0;
        if (!known)
            names << name;
    }
    return names;
}

QString TableNameFromSQL(const QString &sql)
{
    const qsizetype n = sql.size();
    int depth = 0;
    bool afterFrom = false;
    qsizetype i = 0;
    while (i < n) {
        const qsizetype skipped = skipLiteral(sql, i);
        const QChar c = sql[i];
        if (skipped != i) {
            if (afterFrom && c == u'"')
                return sql.mid(i, skipped - i);
            i = skipped;
            continue;
        }
        // Something other than a name after FROM, such as the '(' of a subquery, means that there
        // is no table to give.
        if (afterFrom && !c.isSpace() && !isIdentifierStart(c))
            return {};
        if (c == u'(') {
            ++depth;
        } else if (c == u')') {
            --depth;
        } else if (isIdentifierStart(c)) {
            qsizetype end = i + 1;
            while (end < n && (isIdentifierChar(sql[end]) || sql[end] == u'.'))
                ++end;
            const QString word = sql.mid(i, end - i);
            if (afterFrom)
                return word;
            // Only a FROM outside parentheses counts: "SELECT (SELECT x FROM a) FROM b" gives b.
            afterFrom = depth == 0 && word.compare(QLatin1String("FROM"), Qt::CaseInsensitive) == 0;
            i = end;
            continue;
        }
        ++i;
    }
    return {};
}

} // namespace zel
