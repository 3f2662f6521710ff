#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace zel {

// The primary key of a table, asked of the catalog once per table while the connection lasts:
// each apply of changes needs its table's key, and the catalog query would otherwise cost as much
// as the change itself. A statement that may change the schema forgets what was learnt.
class TPrimaryKeys
{
public:
    // The key's field names, in order; empty when the table has none.
    static QStringList Of(const QSqlDatabase &connection, const QString &table);
    // After a statement that ran on the connection, such as "CREATE", "ALTER" or "DROP".
    static void Ran(const QSqlDatabase &connection, const QString &sql);
};

} // namespace zel
