/*
 * Maps a Qt SQL driver or connection to the shared engine object that serves it. NewConnection
 * stores the engine's address as a property of the connection's driver, and both Of lookups read
 * that mark first. Without it, a connection falls back on its driver's name, a bare driver on the
 * generic engine.
 */
#include <zel/platform/db/private/engines/TEngine.h>

#include <zel/platform/db/private/engines/FirebirdEngine.h>
#include <zel/platform/db/private/engines/PostgresEngine.h>
#include <zel/platform/db/private/engines/SqliteEngine.h>

#include <QSqlDriver>

namespace zel {

namespace {

// Which engine made a connection, kept on its driver.
const char *const engineProperty = "zelEngine";

const TEngine &generic()
{
    static const TGenericEngine engine;
    return engine;
}

const TEngine *madeBy(const QSqlDriver *driver)
{
    if (driver == nullptr)
        return nullptr;
    // Stored as const void * from a const TEngine *, so it must be read back as exactly that type;
    // a missing property gives an invalid QVariant.
    const QVariant engine = driver->property(engineProperty);
    return engine.isValid() ? static_cast<const TEngine *>(engine.value<const void *>()) : nullptr;
}

} // namespace

// The only place that knows the drivers by name.
const TEngine &TEngine::ForDriver(const QString &driverName)
{
    static const TSqliteEngine sqlite;
    static const TFirebirdEngine firebird;
    static const TPostgresEngine postgres;
    static const struct
    {
        QLatin1String driverName;
        const TEngine *engine;
    } engines[] = {
        {QLatin1String("QSQLITE"), &sqlite},
        {QLatin1String("QIBASE"), &firebird},
        {QLatin1String("QPSQL"), &postgres},
    };
    // The match is exact, letter case included; a name outside the table, such as QMYSQL, gets the
    // generic engine.
    for (const auto &entry : engines)
        if (driverName == entry.driverName)
            return *entry.engine;
    return generic();
}

const TEngine &TEngine::Of(const QSqlDatabase &connection)
{
    const TEngine *engine = madeBy(connection.driver());
    return engine != nullptr ? *engine : ForDriver(connection.driverName());
}

const TEngine &TEngine::Of(const QSqlDriver *driver)
{
    const TEngine *engine = madeBy(driver);
    return engine != nullptr ? *engine : generic();
}

QSqlDatabase TEngine::NewConnection(const QString &driverName, const QString &connectionName) const
{
    QSqlDatabase connection = AddConnection(driverName, connectionName);
    // Copies of a QSqlDatabase share one driver, so a mark on it is seen through each copy.
    if (QSqlDriver *driver = connection.driver())
        driver->setProperty(engineProperty, QVariant::fromValue<const void *>(this));
    return connection;
}

} // namespace zel
