/*
 * Opens, guards and closes one named Qt SQL connection, leaving what differs between databases to
 * the TEngine chosen by driver name or by the open connection. SetConnected leads to Connect or
 * Disconnect, and both go through CloseConnection, which releases the registered connection. A
 * non-empty connectionName_ means there is something to release, while lost_ marks a connection
 * whose server is gone but whose handle is still held. The running transaction is ended before the
 * connection under it is closed.
 */
#include <zel/platform/db/TIBDatabase.h>

#include <zel/platform/db/DBExceptions.h>
#include <zel/platform/db/TIBTransaction.h>
#include <zel/platform/db/private/SQLIdentifier.h>
#include <zel/platform/db/private/engines/TEngine.h>

#include <zel/platform/core/ClassRegistry.h>

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>
#include <exception>

namespace zel {

namespace {

[[maybe_unused]] const bool registered = (RegisterClass<TIBDatabase>(), true);

} // namespace

TIBDatabase::TIBDatabase(TComponent *AOwner)
    : TComponent(AOwner)
    , connection_(std::make_unique<QSqlDatabase>())
{}

TIBDatabase::~TIBDatabase()
{
    // An exception leaving a destructor would terminate the program, so a failed commit or
    // rollback stops here.
    try {
        Disconnect();
    } catch (const std::exception &) {
        // The connection is closed whatever ending the transaction did; nobody is left to tell.
    }
}

void TIBDatabase::SetDatabaseName(const QString &name)
{
    if (Connected())
        throw EDatabaseError(
            QStringLiteral("Cannot change the database name of a connected database"));
    databaseName_ = name;
}

void TIBDatabase::SetDriverName(const QString &name)
{
    if (Connected())
        throw EDatabaseError(QStringLiteral("Cannot change the driver of a connected database"));
    driverName_ = name;
}

TDatabaseEngine TIBDatabase::Engine() const
{
    return TEngine::ForDriver(driverName_).Kind();
}

TIBTransaction *TIBDatabase::DefaultTransaction() const
{
    return defaultTransaction_;
}

TIBTransaction *TIBDatabase::ActiveTransaction() const
{
    return activeTransaction_;
}

void TIBDatabase::SetDefaultTransaction(TIBTransaction *transaction)
{
    defaultTransaction_ = transaction;
    // A transaction that already has a database keeps it, even when that is another one.
    if (transaction != nullptr && transaction->DefaultDatabase() == nullptr)
        transaction->SetDefaultDatabase(this);
}

void TIBDatabase::SetSQLDialect(int dialect)
{
    if (dialect != 3)
        throw EDatabaseError(QStringLiteral("SQL dialect %1 is not supported: the Firebird driver "
                                            "speaks dialect 3 only")
                                 .arg(dialect));
}

void TIBDatabase::SetConnected(bool value)
{
    // While loading, DatabaseName or Params may not be set yet, so the wish to connect is kept
    // until Loaded.
    if (ComponentState() & csLoading) {
        streamedConnected_ = value;
        return;
    }
    // A lost connection reports Connected() as false, yet setting false must still reach
    // Disconnect to release its handle; without the lost_ test it would return here.
    if (value == Connected() && !lost_)
        return;
    if (value)
        Connect();
    else
        Disconnect();
}

void TIBDatabase::Loaded()
{
    TComponent::Loaded();
    if (streamedConnected_)
        SetConnected(true);
}

QString TIBDatabase::Param(const QString &name) const
{
    return params_.Value(name);
}

void TIBDatabase::Connect(bool create)
{
    if (databaseName_.isEmpty())
        throw EDatabaseError(QStringLiteral("Cannot connect: no database name is set"));
    const TEngine &engine = TEngine::ForDriver(driverName_);
    // Releases a lost connection that is still registered and clears lost_; otherwise its name
    // would be overwritten below and never removed.
    CloseConnection();
    // Qt replaces a connection added again under the same name, so each attempt gets a fresh one.
    connectionName_ = QStringLiteral("TIBDatabase-") + QUuid::createUuid().toString(QUuid::Id128);
    try {
        *connection_ = engine.NewConnection(driverName_, connectionName_);
        engine.SetTarget(*connection_, databaseName_, params_, create);
        connection_->setUserName(Param(QStringLiteral("user_name")));
        connection_->setPassword(Param(QStringLiteral("password")));
        if (!connection_->open())
            throw EDatabaseError(
                QStringLiteral("Cannot connect to the database %1: %2")
                    .arg(databaseName_, connection_->lastError().text().trimmed()));
        engine.Opened(*connection_);
    } catch (...) {
        // A failed attempt leaves no registered name behind, so the next one starts clean.
        CloseConnection();
        throw;
    }
}

void TIBDatabase::Disconnect()
{
    // Held back so that the connection closes first. A failed commit may have put a new connection
    // in place through ReplaceConnection, and CloseConnection then closes that one.
    std::exception_ptr failure;
    if (activeTransaction_ != nullptr) {
        try {
            activeTransaction_->EndWithDefaultAction();
        } catch (const std::exception &) {
            failure = std::current_exception();
        }
    }
    CloseConnection();
    if (failure)
        std::rethrow_exception(failure);
}

void TIBDatabase::CloseConnection()
{
    if (connectionName_.isEmpty())
        return;
    // The engine is found through the connection, so this must come before the handle is reset.
    // The reset in turn precedes removeDatabase, because Qt warns about a connection still in use
    // while a QSqlDatabase copy of it exists.
    TEngine::Of(*connection_).Closing(*connection_);
    connection_->close();
    *connection_ = QSqlDatabase();
    QSqlDatabase::removeDatabase(connectionName_);
    connectionName_.clear();
    lost_ = false;
}

qint64 TIBDatabase::Gen_Id(const QString &generatorName, qint64 step)
{
    // Both arguments are checked before Open, so a bad name or a step of 0 raises without
    // connecting.
    CheckIdentifier(generatorName, QStringLiteral("generator"));
    if (step < 1)
        throw EDatabaseError(QStringLiteral("Cannot take a value of the generator %1: the step "
                                            "must be 1 or more, not %2")
                                 .arg(generatorName)
                                 .arg(step));
    Open();
    try {
        return TEngine::Of(*connection_).NextGeneratorValue(*connection_, generatorName, step);
    } catch (const EConnectionLost &) {
        ConnectionLost();
        throw;
    }
}

void TIBDatabase::ConnectionLost()
{
    // Only marks the loss: the handle stays until the next CloseConnection, and the transaction
    // detaches without a commit or rollback being sent.
    lost_ = true;
    if (activeTransaction_ != nullptr)
        activeTransaction_->EndWithLostConnection();
}

void TIBDatabase::ReplaceConnection()
{
    const TEngine &engine = TEngine::Of(*connection_);
    // Read while the old connection still exists, since EndSession needs it on the new one. An
    // invalid value means there is no session to end, and the database then stays disconnected.
    const QVariant session = engine.SessionOf(*connection_);
    CloseConnection();
    if (!session.isValid())
        return;
    try {
        Connect();
    } catch (const EDatabaseError &) {
        return;
    }
    engine.EndSession(*connection_, session);
}

void TIBDatabase::CreateDatabase()
{
    if (Connected())
        throw EDatabaseError(
            QStringLiteral("Cannot create the database %1: it is connected").arg(databaseName_));
    if (databaseName_.isEmpty())
        throw EDatabaseError(QStringLiteral("Cannot create a database: no database name is set"));
    TEngine::ForDriver(driverName_).CreateDatabase(driverName_, databaseName_, params_);
    Connect(true);
}

void TIBDatabase::DropDatabase()
{
    if (!Connected())
        throw EDatabaseError(
            QStringLiteral("Cannot drop the database %1: it is not connected").arg(databaseName_));
    // Taken before Disconnect, which resets the handle that the engine is found by. Refusing an
    // engine that cannot drop comes first too, so the connection survives that error.
    const TEngine &engine = TEngine::Of(*connection_);
    if (!engine.CanDropDatabase())
        throw EDatabaseError(
            QStringLiteral("Cannot drop a database with the Qt SQL driver %1").arg(driverName_));
    Disconnect();
    engine.DropDatabase(databaseName_, params_);
}

bool TIBDatabase::Connected() const
{
    // isOpen() tells only what the client side believes and can stay true after the server has
    // gone, hence lost_.
    return connection_->isOpen() && !lost_;
}

QSqlDatabase TIBDatabase::Connection() const
{
    if (lost_)
        throw EDatabaseError(
            QStringLiteral("The connection to the database %1 was lost; connect again")
                .arg(databaseName_));
    if (!Connected())
        throw EDatabaseError(QStringLiteral("The database %1 is not connected").arg(databaseName_));
    // The copy shares the connection, so a caller must let go of it before the connection is
    // closed or replaced.
    return *connection_;
}

} // namespace zel

#include "moc_TIBDatabase.cpp"
