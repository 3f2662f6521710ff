/*
 * Splits a database name into host, port and database with one pattern.
 */
#include <zel/platform/db/private/engines/ServerTarget.h>

#include <QRegularExpression>

namespace zel {

TServerTarget ServerTarget(const QString &databaseName)
{
    // Two characters at least: C:/data/my.fdb stays local, while myhost/3051:sales gives myhost,
    // 3051 and sales.
    static const QRegularExpression remote(QStringLiteral(R"(^([^:/\\]{2,}?)(?:/(\d+))?:(.+)$)"));
    const auto match = remote.match(databaseName);
    if (!match.hasMatch())
        return {QString(), -1, databaseName};
    return {match.captured(1), match.captured(2).isEmpty() ? -1 : match.captured(2).toInt(),
            match.captured(3)};
}

} // namespace zel
