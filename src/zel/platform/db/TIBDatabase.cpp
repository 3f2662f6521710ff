#include <zel/platform/db/TIBDatabase.h>

#include <zel/platform/db/DBExceptions.h>
#include <zel/platform/db/TIBTransaction.h>
#include <zel/platform/db/private/FirebirdClient.h>
#include <zel/platform/db/private/FirebirdDriver.h>
#include <zel/platform/db/private/SqliteFunctions.h>
#include <zel/platform/db/private/SqliteReader.h>

#include <zel/platform/core/ClassRegistry.h>

#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>
#include <exception>

namespace zel {

namespace {

[[maybe_unused]] const bool registered = (RegisterClass<TIBDatabase>(), true);

struct TFirebirdTarget
{
    QString host;
    int port = -1;
    QString path;
};

// host[/port]:path; a single letter before the colon is a drive, not a host.
TFirebirdTarget firebirdTarget(const QString &name)
{
    static const QRegularExpression remote(QStringLiteral(R"(^([^:/\\]{2,}?)(?:/(\d+))?:(.+)$)"));
    const auto match = remote.match(name);
    if (!match.hasMatch())
        return {QString(), -1, name};
    return {match.captured(1), match.captured(2).isEmpty() ? -1 : match.captured(2).toInt(),
            match.captured(3)};
}

} // namespace

TIBDatabase::TIBDatabase(TComponent *AOwner)
    : TComponent(AOwner)
    , connection_(std::make_unique<QSqlDatabase>())
{}

TIBDatabase::~TIBDatabase()
{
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
    if (ComponentState() & csLoading) {
        streamedConnected_ = value;
        return;
    }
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
    const bool firebird = driverName_ == QLatin1String("QIBASE");
    if (!firebird && !QSqlDatabase::isDriverAvailable(driverName_))
        throw EDatabaseError(QStringLiteral("Cannot connect: the Qt SQL driver %1 is not installed")
                                 .arg(driverName_));
    CloseConnection();
    connectionName_ = QStringLiteral("TIBDatabase-") + QUuid::createUuid().toString(QUuid::Id128);
    // Firebird goes through a driver of our own, which starts transactions with their Params.
    *connection_ = firebird ? QSqlDatabase::addDatabase(new TFirebirdDriver, connectionName_)
                            : QSqlDatabase::addDatabase(driverName_, connectionName_);
    if (driverName_ == QLatin1String("QIBASE")) {
        const TFirebirdTarget target = firebirdTarget(databaseName_);
        connection_->setHostName(target.host);
        connection_->setPort(target.port);
        connection_->setDatabaseName(target.path);
    } else {
        // SQLite would make an empty database in place of a missing one, and the program would
        // then report missing tables instead of the missing file.
        if (driverName_ == QLatin1String("QSQLITE") && !create &&
            databaseName_ != QLatin1String(":memory:") && !QFileInfo::exists(databaseName_) &&
            Param(QStringLiteral("create")).compare(QLatin1String("true"), Qt::CaseInsensitive) !=
                0) {
            CloseConnection();
            throw EDatabaseError(
                QStringLiteral("Cannot connect to the database %1: the file does not exist (set "
                               "create=true in Params to make a new database)")
                    .arg(databaseName_));
        }
        connection_->setDatabaseName(databaseName_);
    }
    connection_->setUserName(Param(QStringLiteral("user_name")));
    connection_->setPassword(Param(QStringLiteral("password")));
    if (driverName_ == QLatin1String("QIBASE")) {
        const QString role = Param(QStringLiteral("sql_role_name")).trimmed();
        // The driver reads its options up to a semicolon: a role holding one would set others.
        if (role.contains(u';')) {
            CloseConnection();
            throw EDatabaseError(
                QStringLiteral("Cannot connect to the database %1: the role name %2 holds a "
                               "semicolon")
                    .arg(databaseName_, role));
        }
        if (!role.isEmpty())
            connection_->setConnectOptions(QStringLiteral("ISC_DPB_SQL_ROLE_NAME=") + role);
    }
    if (!connection_->open()) {
        const QString reason = connection_->lastError().text().trimmed();
        CloseConnection();
        throw EDatabaseError(
            QStringLiteral("Cannot connect to the database %1: %2").arg(databaseName_, reason));
    }
    if (driverName_ == QLatin1String("QSQLITE")) {
        try {
            AddSqliteFunctions(*connection_);
        } catch (...) {
            CloseConnection();
            throw;
        }
    }
}

void TIBDatabase::Disconnect()
{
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
    SqliteReader::Release(*connection_);
    connection_->close();
    *connection_ = QSqlDatabase();
    QSqlDatabase::removeDatabase(connectionName_);
    connectionName_.clear();
    lost_ = false;
}

void TIBDatabase::ConnectionLost()
{
    lost_ = true;
    if (activeTransaction_ != nullptr)
        activeTransaction_->EndWithLostConnection();
}

void TIBDatabase::ReplaceConnection()
{
    if (driverName_ != QLatin1String("QIBASE")) {
        CloseConnection();
        return;
    }
    // Firebird refuses to detach a connection that still has a transaction, and this one could
    // be neither committed nor rolled back: the old attachment would live on with its locks.
    // A new attachment ends it through the monitoring tables, which rolls its transaction back.
    QVariant attachment;
    {
        QSqlQuery query(*connection_);
        if (query.exec(QStringLiteral("SELECT CURRENT_CONNECTION FROM RDB$DATABASE")) &&
            query.next())
            attachment = query.value(0);
    }
    CloseConnection();
    if (!attachment.isValid())
        return;
    try {
        Connect();
    } catch (const EDatabaseError &) {
        return;
    }
    QSqlQuery end(*connection_);
    end.prepare(QStringLiteral("DELETE FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID = ?"));
    end.addBindValue(attachment);
    end.exec();
}

void TIBDatabase::CreateDatabase()
{
    if (Connected())
        throw EDatabaseError(
            QStringLiteral("Cannot create the database %1: it is connected").arg(databaseName_));
    if (databaseName_.isEmpty())
        throw EDatabaseError(QStringLiteral("Cannot create a database: no database name is set"));
    if (driverName_ == QLatin1String("QSQLITE")) {
        if (QFileInfo::exists(databaseName_))
            throw EDatabaseError(QStringLiteral("Cannot create the database %1: the file exists")
                                     .arg(databaseName_));
        // SQLite makes the file as it opens it.
        Connect(true);
        return;
    }
    if (driverName_ != QLatin1String("QIBASE"))
        throw EDatabaseError(
            QStringLiteral("Cannot create a database with the Qt SQL driver %1").arg(driverName_));
    FirebirdClient::TNewDatabase settings;
    if (const QString pageSize = Param(QStringLiteral("page_size")).trimmed();
        !pageSize.isEmpty()) {
        settings.pageSize = pageSize.toInt();
        if (settings.pageSize != 4096 && settings.pageSize != 8192 && settings.pageSize != 16384 &&
            settings.pageSize != 32768)
            throw EDatabaseError(QStringLiteral("Cannot create the database %1: page_size must be "
                                                "4096, 8192, 16384 or 32768, not %2")
                                     .arg(databaseName_, pageSize));
    }
    if (const QString characterSet = Param(QStringLiteral("set_db_charset")).trimmed();
        !characterSet.isEmpty())
        settings.characterSet = characterSet;
    try {
        FirebirdClient::CreateDatabase(databaseName_, Login(), settings);
    } catch (const EDatabaseError &error) {
        throw EDatabaseError(QStringLiteral("Cannot create the database %1: %2")
                                 .arg(databaseName_, error.Message()));
    }
    Connect();
}

void TIBDatabase::DropDatabase()
{
    if (!Connected())
        throw EDatabaseError(
            QStringLiteral("Cannot drop the database %1: it is not connected").arg(databaseName_));
    if (driverName_ != QLatin1String("QIBASE"))
        throw EDatabaseError(
            QStringLiteral("Cannot drop a database with the Qt SQL driver %1").arg(driverName_));
    Disconnect();
    try {
        FirebirdClient::DropDatabase(databaseName_, Login());
    } catch (const EDatabaseError &error) {
        throw EDatabaseError(
            QStringLiteral("Cannot drop the database %1: %2").arg(databaseName_, error.Message()));
    }
}

FirebirdClient::TLogin TIBDatabase::Login() const
{
    return {Param(QStringLiteral("user_name")), Param(QStringLiteral("password"))};
}

bool TIBDatabase::Connected() const
{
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
    return *connection_;
}

} // namespace zel

#include "moc_TIBDatabase.cpp"
