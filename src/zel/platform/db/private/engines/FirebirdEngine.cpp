/*
 * Adapts Firebird to the common engine interface, leaving the work with the client library to
 * FirebirdClient, the driver and the reader. A connection is first added with its own driver, then
 * given its target, and only then opened by the caller. Creating and dropping a database go
 * through the client with a login taken from the parameters, without a QSqlDatabase. SessionOf and
 * EndSession form a pair: the id read on one connection is later used on another to end the first.
 */
#include <zel/platform/db/private/engines/FirebirdEngine.h>

#include <zel/platform/db/DBExceptions.h>
#include <zel/platform/db/TDatabaseParams.h>
#include <zel/platform/db/private/FirebirdClient.h>
#include <zel/platform/db/private/FirebirdDriver.h>
#include <zel/platform/db/private/FirebirdReader.h>
#include <zel/platform/db/private/TRecordCursor.h>
#include <zel/platform/db/private/engines/ServerTarget.h>

namespace zel {

namespace {

FirebirdClient::TLogin loginOf(const TDatabaseParams &params)
{
    return {params.Value(QStringLiteral("user_name")), params.Value(QStringLiteral("password"))};
}

} // namespace

TDatabaseEngine TFirebirdEngine::Kind() const
{
    return deFirebird;
}

// The driver object is handed to QSqlDatabase, which owns it from then on and deletes it. The
// first argument is not needed, as this engine has one driver.
QSqlDatabase TFirebirdEngine::AddConnection(const QString &, const QString &connectionName) const
{
    return QSqlDatabase::addDatabase(new TFirebirdDriver, connectionName);
}

void TFirebirdEngine::SetTarget(QSqlDatabase &connection, const QString &databaseName,
                                const TDatabaseParams &params, bool) const
{
    // The database name may carry a server; it is split here because the connection takes host,
    // port and database separately.
    const TServerTarget target = ServerTarget(databaseName);
    connection.setHostName(target.host);
    connection.setPort(target.port);
    connection.setDatabaseName(target.database);
    const QString role = params.Value(QStringLiteral("sql_role_name")).trimmed();
    // The driver reads its options up to a semicolon: a role holding one would set others.
    if (role.contains(u';'))
        throw EDatabaseError(
            QStringLiteral("Cannot connect to the database %1: the role name %2 holds a semicolon")
                .arg(databaseName, role));
    if (!role.isEmpty())
        connection.setConnectOptions(QStringLiteral("ISC_DPB_SQL_ROLE_NAME=") + role);
}

// Settings that the parameters leave blank are not touched, so they keep the defaults of
// TNewDatabase.
void TFirebirdEngine::CreateDatabase(const QString &, const QString &databaseName,
                                     const TDatabaseParams &params) const
{
    FirebirdClient::TNewDatabase settings;
    if (const QString pageSize = params.Value(QStringLiteral("page_size")).trimmed();
        !pageSize.isEmpty()) {
        // Text that is not a number becomes 0 and fails the same check, so "8k" is refused with
        // the message below, which quotes the text as given.
        settings.pageSize = pageSize.toInt();
        if (settings.pageSize != 4096 && settings.pageSize != 8192 && settings.pageSize != 16384 &&
            settings.pageSize != 32768)
            throw EDatabaseError(QStringLiteral("Cannot create the database %1: page_size must be "
                                                "4096, 8192, 16384 or 32768, not %2")
                                     .arg(databaseName, pageSize));
    }
    if (const QString characterSet = params.Value(QStringLiteral("set_db_charset")).trimmed();
        !characterSet.isEmpty())
        settings.characterSet = characterSet;
    try {
        FirebirdClient::CreateDatabase(databaseName, loginOf(params), settings);
    } catch (const EDatabaseError &error) {
        // Raised again to put the name of the database before the client's own message.
        throw EDatabaseError(
            QStringLiteral("Cannot create the database %1: %2").arg(databaseName, error.Message()));
    }
}

bool TFirebirdEngine::CanDropDatabase() const
{
    return true;
}

void TFirebirdEngine::DropDatabase(const QString &databaseName, const TDatabaseParams &params) const
{
    try {
        FirebirdClient::DropDatabase(databaseName, loginOf(params));
    } catch (const EDatabaseError &error) {
        throw EDatabaseError(
            QStringLiteral("Cannot drop the database %1: %2").arg(databaseName, error.Message()));
    }
}

// Firebird refuses to detach a connection that still has a transaction, and this one could be
// neither committed nor rolled back: the old attachment would live on with its locks. A new
// attachment ends it through the monitoring tables, which rolls its transaction back.
QVariant TFirebirdEngine::SessionOf(QSqlDatabase &connection) const
{
    QSqlQuery query(connection);
    // An invalid QVariant tells the caller that the id could not be read. It has to be asked for
    // while the connection still answers, before there is a need to end it.
    if (query.exec(QStringLiteral("SELECT CURRENT_CONNECTION FROM RDB$DATABASE")) && query.next())
        return query.value(0);
    return {};
}

// Here connection is the new attachment and session the id that SessionOf read on the old one. The
// outcome of the statement is not reported, so a caller cannot take a return as proof that the
// session ended.
void TFirebirdEngine::EndSession(QSqlDatabase &connection, const QVariant &session) const
{
    QSqlQuery end(connection);
    end.prepare(QStringLiteral("DELETE FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID = ?"));
    end.addBindValue(session);
    end.exec();
}

void TFirebirdEngine::SetTransactionParams(const QSqlDatabase &connection,
                                           const TTransactionParams &params) const
{
    // Only this engine's driver takes a parameter block; with any other driver the call does
    // nothing.
    if (auto *driver = dynamic_cast<TFirebirdDriver *>(connection.driver()))
        driver->SetTransactionParameters(FirebirdClient::TransactionBlock(params));
}

QString TFirebirdEngine::LinkFailure(const QSqlDriver *driver) const
{
    return FirebirdClient::LinkFailure(driver);
}

// Runs the statement first and then picks a cursor for its result. The Firebird reader is
// preferred; when it yields no cursor, the generic one takes over the query.
TRecordCursorPtr TFirebirdEngine::OpenCursor(QSqlDatabase connection, const QString &sql,
                                             const QVariantList &values) const
{
    QSqlQuery query = RunSelect(connection, sql, values);
    if (TRecordCursorPtr cursor = FirebirdReader::Open(query))
        return cursor;
    // Read before the query is moved into the cursor. If the reader cannot describe the fields,
    // the cursor is made without definitions.
    std::vector<TFieldDef> defs = FirebirdReader::FieldDefs(query);
    if (defs.empty())
        return QueryCursor(std::move(query));
    return QueryCursor(std::move(query), std::move(defs));
}

qint64 TFirebirdEngine::NextGeneratorValue(QSqlDatabase &connection, const QString &generator,
                                           qint64 increment) const
{
    // A generator is outside every transaction: a rollback never gives a value back.
    return SelectGeneratorValue(
        connection, generator,
        QStringLiteral("SELECT GEN_ID(%1, CAST(? AS BIGINT)) FROM RDB$DATABASE").arg(generator),
        {qlonglong(increment)});
}

} // namespace zel
