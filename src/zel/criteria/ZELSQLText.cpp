/*
 * Builds the pieces of SQL text that depend on the engine's syntax, and tells which texts may
 * stand in SQL as bare numbers. The functions share no state.
 */
#include <zel/criteria/ZELSQLText.h>

#include <QRegularExpression>
#include <QStringList>

namespace zel {

QString ZELSQLString(const QString &text, TZELSQLSyntax syntax)
{
    if (syntax == ssPostgreSQL && text.contains(QChar(u'\0')))
        return QStringLiteral("CAST(NULL AS TEXT)");
    const QString nul =
        syntax == ssSQLite ? QStringLiteral("char(0)")
                           : QStringLiteral("CAST(ASCII_CHAR(0) AS VARCHAR(1) CHARACTER SET UTF8)");
    const QStringList pieces = text.split(QChar(u'\0'));
    QStringList parts;
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        if (i > 0)
            parts << nul;
        // An empty piece beside a NUL adds nothing, but a wholly empty text must still become ''.
        // On SQLite a, NUL, b gives ('a' || char(0) || 'b'), bracketed so that a neighbouring
        // operator cannot split the join.
        if (!pieces[i].isEmpty() || pieces.size() == 1)
            parts << u'\'' + QString(pieces[i]).replace(u'\'', QStringLiteral("''")) + u'\'';
    }
    return parts.size() == 1 ? parts.front() : u'(' + parts.join(QStringLiteral(" || ")) + u')';
}

QString ZELSQLUpper(const QString &field, TZELSQLSyntax syntax)
{
    return (syntax == ssSQLite ? QStringLiteral("ZEL_UPPER(") : QStringLiteral("UPPER(")) + field +
           u')';
}

bool IsZELSQLNumber(const QString &text)
{
    static const QRegularExpression number(
        QStringLiteral(R"(^-?[0-9]+(\.[0-9]+)?([eE][-+]?[0-9]+)?$)"));
    return number.match(text).hasMatch();
}

} // namespace zel
