/*
 * Registers an SQL function on the sqlite3 handle beneath a Qt connection, which SQLite then calls
 * back for each value with its text as UTF-16.
 */
#include <zel/platform/db/private/SqliteFunctions.h>

#include <zel/platform/core/SimpleUpperCase.h>
#include <zel/platform/db/DBExceptions.h>

#include <QSqlDriver>
#include <QVariant>

#include <sqlite3.h>

namespace zel {

namespace {

void upper(sqlite3_context *context, int, sqlite3_value **arguments)
{
    sqlite3_value *value = arguments[0];
    if (sqlite3_value_type(value) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    // Read with its length: a text may hold NUL characters.
    const auto *data = static_cast<const QChar *>(sqlite3_value_text16(value));
    // The length is asked after the text, since reading as UTF-16 may convert the value. It counts
    // bytes, two to a QChar: "abc" gives 6, hence 3 characters.
    const int bytes = sqlite3_value_bytes16(value);
    const QString result = SimpleUpperCase(QString(data, bytes / 2));
    // SQLITE_TRANSIENT makes SQLite copy the text, as result is gone when the function returns.
    sqlite3_result_text16(context, result.utf16(), int(result.size() * 2), SQLITE_TRANSIENT);
}

} // namespace

void AddSqliteFunctions(const QSqlDatabase &connection)
{
    // The type name is checked before the cast below, which would misread a handle of another
    // driver.
    const QVariant handle = connection.driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        throw EDatabaseError(QStringLiteral("Cannot add the SQL functions to the SQLite database "
                                            "%1: the driver gives no SQLite handle")
                                 .arg(connection.databaseName()));
    sqlite3 *db = *static_cast<sqlite3 *const *>(handle.constData());
    if (sqlite3_create_function_v2(db, "ZEL_UPPER", 1,
                                   SQLITE_UTF16 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS, nullptr,
                                   upper, nullptr, nullptr, nullptr) != SQLITE_OK)
        throw EDatabaseError(
            QStringLiteral("Cannot add the SQL functions to the SQLite database "
                           "%1: %2")
                .arg(connection.databaseName(), QString::fromUtf8(sqlite3_errmsg(db))));
}

} // namespace zel
