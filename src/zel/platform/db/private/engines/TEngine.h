#pragma once

#include <zel/platform/db/DBEnums.h>
#include <zel/platform/db/TRecordCursorPtr.h>

#include <QSqlDatabase>
#include <QSqlError>
#include <QString>
#include <QVariantList>
#include <functional>
#include <memory>

class QSqlDriver;

namespace zel {

class TDatabaseParams;
struct TTransactionParams;

// What one database engine does its own way, behind a Qt SQL connection: connecting and making
// databases, transactions, telling a lost server from a refused statement, reading rows into a
// record store, and the forms its SQL takes. One object per engine, chosen by the Qt SQL driver
// that a connection uses: SQLite, Firebird, and the generic engine for Qt's other drivers, which
// the others build on.
class TEngine
{
public:
    virtual ~TEngine() = default;

    // The engine of a Qt SQL driver, the generic one for a driver without an engine of its own.
    static const TEngine &ForDriver(const QString &driverName);
    // The engine that made the connection, else the one of its driver.
    static const TEngine &Of(const QSqlDatabase &connection);
    // The engine that made the driver's connection, else the generic one.
    static const TEngine &Of(const QSqlDriver *driver);

    virtual TDatabaseEngine Kind() const = 0;

    // A new, closed connection named connectionName, which remembers its engine; raises
    // EDatabaseError when the driver is missing.
    QSqlDatabase NewConnection(const QString &driverName, const QString &connectionName) const;

protected:
    virtual QSqlDatabase AddConnection(const QString &driverName,
                                       const QString &connectionName) const = 0;

public:
    // Points connection at databaseName, as the component names it, with its Params; create: a
    // database that does not exist may be made by opening it. Raises EDatabaseError when the
    // connection cannot go there.
    virtual void SetTarget(QSqlDatabase &connection, const QString &databaseName,
                           const TDatabaseParams &params, bool create) const = 0;
    // Runs once the connection is open; raises EDatabaseError when it cannot be made ready.
    virtual void Opened(QSqlDatabase &connection) const = 0;
    // Frees what the engine keeps for the connection, before it closes.
    virtual void Closing(const QSqlDatabase &connection) const = 0;

    // Makes databaseName, then connecting to it may follow; raises EDatabaseError when it cannot.
    virtual void CreateDatabase(const QString &driverName, const QString &databaseName,
                                const TDatabaseParams &params) const = 0;
    virtual bool CanDropDatabase() const = 0;
    // Deletes databaseName, to which nobody is connected.
    virtual void DropDatabase(const QString &databaseName, const TDatabaseParams &params) const = 0;

    // The server's session of a connection whose transaction could be neither committed nor
    // rolled back, to end it from a new connection with EndSession; invalid when closing the
    // connection ends it.
    virtual QVariant SessionOf(QSqlDatabase &connection) const = 0;
    virtual void EndSession(QSqlDatabase &connection, const QVariant &session) const = 0;

    // Applies params to the next transaction that the connection starts.
    virtual void SetTransactionParams(const QSqlDatabase &connection,
                                      const TTransactionParams &params) const = 0;
    // Why the server of the driver's connection no longer answers; empty while it does.
    virtual QString LinkFailure(const QSqlDriver *driver) const = 0;
    // True when the engine ended the connection's transaction by itself.
    virtual bool OutsideTransaction(const QSqlDatabase &connection) const = 0;

    // What the database said of a failed statement, with what a user can do about it.
    virtual QString ErrorText(const QSqlError &error) const = 0;
    // Raises EDatabaseError for a statement that the engine would run otherwise than its text
    // says.
    virtual void CheckStatement(const QString &sql) const = 0;
    // The value as the driver should receive it.
    virtual QVariant Bindable(const QVariant &value) const = 0;
    // A statement with positional parameters as the driver should prepare it.
    virtual QString Preparable(const QString &sql) const = 0;
    // Runs statement, the preparing or running of one query of the driver's connection, which
    // returns whether it succeeded. One that fails inside a transaction leaves it as it was
    // before, whatever the engine does on its own.
    virtual bool Atomically(const QSqlDriver *driver,
                            const std::function<bool()> &statement) const = 0;
    // Runs a SELECT, whose parameters are positional, with bindable values, and gives its rows
    // to read. Raises EDatabaseError with the database's message when it fails.
    virtual TRecordCursorPtr OpenCursor(QSqlDatabase connection, const QString &sql,
                                        const QVariantList &values) const = 0;
    // The value of a generator (a Firebird generator, a PostgreSQL sequence, a counter of SQLite's
    // own) once increment is added to it, taken so that no other connection ever gets it and no
    // rollback gives it back. generator is a checked SQL name (see CheckIdentifier). Raises
    // EDatabaseError for an unknown generator, or on an engine without generators.
    virtual qint64 NextGeneratorValue(QSqlDatabase &connection, const QString &generator,
                                      qint64 increment) const = 0;
};

} // namespace zel
