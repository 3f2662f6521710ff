/*
 * Checks names that go into SQL text as identifiers and gives the form the database keeps.
 * IdentifierName does no checking itself, so CheckIdentifier must come first.
 */
#include <zel/platform/db/private/SQLIdentifier.h>

#include <zel/platform/db/DBExceptions.h>

#include <QRegularExpression>

namespace zel {

namespace {

bool isQuoted(const QString &identifier)
{
    return identifier.size() >= 2 && identifier.startsWith(u'"') && identifier.endsWith(u'"');
}

} // namespace

void CheckIdentifier(const QString &name, const QString &what)
{
    static const QRegularExpression plain(QStringLiteral(R"(^[A-Za-z_][A-Za-z0-9_$]*$)"));
    // Needs at least one character between the quotes and takes an inner quote only as a pair:
    // "a""b" passes, "a"b" does not.
    static const QRegularExpression quoted(QStringLiteral(R"(^"(?:[^"\x{0}]|"")+"$)"));
    if (!plain.match(name).hasMatch() && !quoted.match(name).hasMatch())
        throw EDatabaseError(
            QStringLiteral("The %1 name '%2' is not an SQL name: use letters, digits and _ (not "
                           "first a digit), or put the name in double quotes")
                .arg(what, name));
}

QString IdentifierName(const QString &identifier)
{
    if (!isQuoted(identifier))
        return identifier.toUpper();
    // "a""b" becomes a"b, with its case kept.
    return identifier.mid(1, identifier.size() - 2)
        .replace(QLatin1String("\"\""), QLatin1String("\""));
}

} // namespace zel
