/*
 * Remembers the primary key fields of tables in a map kept with the connection's driver. Of looks
 * there first and asks the driver on a miss; Ran must be told of statements that ran, since that
 * is what empties the map.
 */
#include <zel/platform/db/private/PrimaryKeys.h>

#include <zel/platform/db/private/DriverState.h>
#include <zel/platform/db/private/SQLText.h>

#include <QSqlIndex>
#include <map>

namespace zel {

namespace {

using TKeys = std::map<QString, QStringList>;

TKeys &keysOf(const QSqlDatabase &connection)
{
    return DriverState<TKeys>(connection.driver(), "zelPrimaryKeys");
}

// Statements that read or write rows and leave the tables as they are.
bool keepsSchema(const QString &sql)
{
    static const QStringList keywords = {
        QStringLiteral("SELECT"), QStringLiteral("INSERT"), QStringLiteral("UPDATE"),
        QStringLiteral("DELETE"), QStringLiteral("MERGE"),  QStringLiteral("WITH"),
    };
    return keywords.contains(LeadingKeyword(sql));
}

} // namespace

QStringList TPrimaryKeys::Of(const QSqlDatabase &connection, const QString &table)
{
    TKeys &keys = keysOf(connection);
    const auto known = keys.find(table);
    if (known != keys.end())
        return known->second;
    const QSqlIndex index = connection.primaryIndex(table);
    QStringList names;
    for (int i = 0; i < index.count(); ++i)
        names << index.fieldName(i);
    // An empty list is stored as well, so a table without a key is not asked for again.
    keys.emplace(table, names);
    return names;
}

void TPrimaryKeys::Ran(const QSqlDatabase &connection, const QString &sql)
{
    // The whole map goes, as the statement is not searched for the tables it touches.
    if (!keepsSchema(sql))
        keysOf(connection).clear();
}

} // namespace zel
