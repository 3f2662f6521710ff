#include <zel/platform/db/private/engines/PostgresEngine.h>

#include <zel/platform/db/DBExceptions.h>
#include <zel/platform/db/FieldValue.h>
#include <zel/platform/db/TDatabaseParams.h>
#include <zel/platform/db/private/DriverState.h>
#include <zel/platform/db/private/PostgresReader.h>
#include <zel/platform/db/private/PostgresSavepoints.h>
#include <zel/platform/db/private/SQLText.h>
#include <zel/platform/db/private/TransactionParams.h>
#include <zel/platform/db/private/engines/ServerTarget.h>

#include <QDateTime>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QUuid>
#include <functional>
#include <libpq-fe.h>
#include <map>

Q_DECLARE_OPAQUE_POINTER(PGconn *)

namespace zel {

namespace {

const QString driverName = QStringLiteral("QPSQL");
// The transaction settings that the session of a driver has, kept on the driver.
const char *const settingsProperty = "zelTransactionSettings";

// Every server has it; a database cannot be made or dropped from inside itself.
const QString maintenanceDatabase = QStringLiteral("postgres");

QString quotedName(QString name)
{
    return u'"' + name.replace(u'"', QLatin1String("\"\"")) + u'"';
}

void pointAt(QSqlDatabase &connection, const TServerTarget &target, const TDatabaseParams &params)
{
    connection.setHostName(target.host);
    connection.setPort(target.port);
    connection.setDatabaseName(target.database);
    connection.setUserName(params.Value(QStringLiteral("user_name")));
    connection.setPassword(params.Value(QStringLiteral("password")));
}

// Runs one statement in the maintenance database of databaseName's server; what failed leads
// the message.
void runOnServer(const QString &what, const QString &databaseName, const TDatabaseParams &params,
                 const std::function<QString(const QString &database)> &statement)
{
    const TServerTarget target = ServerTarget(databaseName);
    const QString name =
        QStringLiteral("TPostgresEngine-") + QUuid::createUuid().toString(QUuid::Id128);
    QString failure;
    {
        QSqlDatabase connection = QSqlDatabase::addDatabase(driverName, name);
        pointAt(connection, {target.host, target.port, maintenanceDatabase}, params);
        if (!connection.open()) {
            failure = connection.lastError().text().trimmed();
        } else {
            QSqlQuery query(connection);
            if (!query.exec(statement(target.database)))
                failure = query.lastError().databaseText().trimmed();
            query.finish();
            connection.close();
        }
    }
    QSqlDatabase::removeDatabase(name);
    if (!failure.isEmpty())
        throw EDatabaseError(QStringLiteral("%1 %2: %3").arg(what, databaseName, failure));
}

PGconn *libpqConnection(const QSqlDriver *driver)
{
    // The driver may already call itself closed once it saw the server go; its handle stays.
    if (driver == nullptr)
        return nullptr;
    const QVariant handle = driver->handle();
    // The driver's metatype and ours are two registrations of one type: their names agree.
    if (qstrcmp(handle.metaType().name(), QMetaType::fromType<PGconn *>().name()) != 0)
        return nullptr;
    return *static_cast<PGconn *const *>(handle.constData());
}

QString isolationLevel(TTransactionParams::TIsolation isolation)
{
    switch (isolation) {
    case TTransactionParams::TIsolation::Concurrency:
        return QStringLiteral("'repeatable read'");
    case TTransactionParams::TIsolation::Consistency:
        return QStringLiteral("'serializable'");
    case TTransactionParams::TIsolation::ReadCommitted:
        return QStringLiteral("'read committed'");
    case TTransactionParams::TIsolation::Default:
        break;
    }
    return QStringLiteral("DEFAULT");
}

// nowait has no form of its own: the shortest lock timeout fails at the first conflict.
QString lockTimeout(const TTransactionParams &params)
{
    if (params.wait == false)
        return QStringLiteral("'1ms'");
    if (params.lockTimeout > 0)
        return QStringLiteral("'%1s'").arg(params.lockTimeout);
    return QStringLiteral("DEFAULT");
}

} // namespace

TDatabaseEngine TPostgresEngine::Kind() const
{
    return dePostgreSQL;
}

void TPostgresEngine::SetTarget(QSqlDatabase &connection, const QString &databaseName,
                                const TDatabaseParams &params, bool) const
{
    pointAt(connection, ServerTarget(databaseName), params);
}

void TPostgresEngine::CreateDatabase(const QString &, const QString &databaseName,
                                     const TDatabaseParams &params) const
{
    // template0: the encoding of a copy of template1 cannot change.
    runOnServer(QStringLiteral("Cannot create the database"), databaseName, params,
                [](const QString &database) {
                    return QStringLiteral("CREATE DATABASE %1 TEMPLATE template0 ENCODING 'UTF8'")
                        .arg(quotedName(database));
                });
}

bool TPostgresEngine::CanDropDatabase() const
{
    return true;
}

void TPostgresEngine::DropDatabase(const QString &databaseName, const TDatabaseParams &params) const
{
    runOnServer(
        QStringLiteral("Cannot drop the database"), databaseName, params,
        [](const QString &database) {
            return QStringLiteral("DROP DATABASE %1 WITH (FORCE)").arg(quotedName(database));
        });
}

// The session's defaults are what the next BEGIN takes; what no line sets returns to the
// server's own.
void TPostgresEngine::SetTransactionParams(const QSqlDatabase &connection,
                                           const TTransactionParams &params) const
{
    const QString readOnly = params.readOnly.has_value()
                                 ? QString::fromLatin1(*params.readOnly ? "on" : "off")
                                 : QStringLiteral("DEFAULT");
    const QString settings =
        QStringLiteral("SET default_transaction_isolation = %1; "
                       "SET default_transaction_read_only = %2; "
                       "SET lock_timeout = %3")
            .arg(isolationLevel(params.isolation), readOnly, lockTimeout(params));
    // The settings last the session: a transaction that asks for the same ones as the one
    // before costs no round trip to the server.
    QSqlDriver *driver = connection.driver();
    if (driver->property(settingsProperty).toString() == settings)
        return;
    // Set inside a transaction, they would go with its rollback.
    const PGconn *libpq = libpqConnection(driver);
    const bool lasting = libpq != nullptr && PQtransactionStatus(libpq) == PQTRANS_IDLE;
    QSqlQuery query(connection);
    if (query.exec(settings)) {
        driver->setProperty(settingsProperty, lasting ? QVariant(settings) : QVariant());
        return;
    }
    driver->setProperty(settingsProperty, QVariant());
    if (!LinkFailure(driver).isEmpty())
        return;
    throw EDatabaseError(QStringLiteral("Cannot start the transaction: ") +
                         ErrorText(query.lastError()));
}

// libpq marks its connection bad once a call found the server gone; in the middle of a
// transaction it no longer knows the transaction's state either.
QString TPostgresEngine::LinkFailure(const QSqlDriver *driver) const
{
    const PGconn *connection = libpqConnection(driver);
    if (connection == nullptr)
        return {};
    if (PQstatus(connection) == CONNECTION_OK && PQtransactionStatus(connection) != PQTRANS_UNKNOWN)
        return {};
    const QString reason = QString::fromUtf8(PQerrorMessage(connection)).trimmed();
    return reason.isEmpty() ? QStringLiteral("the server no longer answers") : reason;
}

QString TPostgresEngine::ErrorText(const QSqlError &error) const
{
    QString text = TGenericEngine::ErrorText(error);
    // libpq leads every message with its severity.
    for (const QLatin1String severity : {QLatin1String("ERROR:"), QLatin1String("FATAL:")})
        if (text.startsWith(severity))
            return text.mid(severity.size()).trimmed();
    return text;
}

QVariant TPostgresEngine::Bindable(const QVariant &value) const
{
    if (VarIsNull(value))
        return {};
    // Qt's driver sends a date and time with the client's offset from UTC, which a column
    // without a time zone would read in the server's zone instead.
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz"));
    return TGenericEngine::Bindable(value);
}

// Qt's driver reads ":name" in a comment as a parameter of its own.
QString TPostgresEngine::Preparable(const QString &sql) const
{
    return WithoutComments(sql);
}

bool TPostgresEngine::Atomically(const QSqlDriver *driver,
                                 const std::function<bool()> &statement) const
{
    return PostgresSavepoints::Atomically(libpqConnection(driver), statement);
}

// Rows are read from libpq's result straight into the columns. The whole result comes at once:
// a forward-only query of Qt's driver streams its rows and loses the rest of them as soon as
// another statement runs on the connection, which a cursor read in packets must survive.
TRecordCursorPtr TPostgresEngine::OpenCursor(QSqlDatabase connection, const QString &sql,
                                             const QVariantList &values) const
{
    QSqlDriver *driver = connection.driver();
    PGconn *libpq = libpqConnection(driver);
    if (libpq == nullptr)
        return QueryCursor(RunSelect(connection, sql, values, false));
    return PostgresReader::Open(
        libpq, ToNumberedSQL(sql), values,
        [this, driver](const std::function<bool()> &statement) {
            return Atomically(driver, statement);
        },
        DriverState<std::map<unsigned, QString>>(driver, "zelKnownTables"));
}

qint64 TPostgresEngine::NextGeneratorValue(QSqlDatabase &connection, const QString &generator,
                                           qint64 increment) const
{
    // A sequence steps by its own INCREMENT: taking increment values in one statement adds
    // increment, as Firebird's GEN_ID does, and each of them is the session's alone. The name is
    // read as SQL reads a name, folded unless quoted.
    return SelectGeneratorValue(
        connection, generator,
        QStringLiteral(
            "SELECT max(nextval(CAST(? AS regclass))) FROM generate_series(1, CAST(? AS BIGINT))"),
        {generator, qlonglong(increment)});
}

} // namespace zel
