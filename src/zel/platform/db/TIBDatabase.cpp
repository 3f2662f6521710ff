#include <zel/platform/db/TIBDatabase.h>

#include <zel/platform/db/DBExceptions.h>
#include <zel/platform/db/TIBTransaction.h>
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

void TIBDatabase::SetConnected(bool value)
{
    if (ComponentState() & csLoading) {
        streamedConnected_ = value;
        return;
    }
    if (value == Connected())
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
    for (int i = 0; i < params_.Count(); ++i) {
        const QString line = params_.Get(i);
        const qsizetype equals = line.indexOf(u'=');
        if (equals > 0 && line.left(equals).trimmed().compare(name, Qt::CaseInsensitive) == 0)
            return line.mid(equals + 1);
    }
    return {};
}

void TIBDatabase::Connect()
{
    if (databaseName_.isEmpty())
        throw EDatabaseError(QStringLiteral("Cannot connect: no database name is set"));
    if (!QSqlDatabase::isDriverAvailable(driverName_))
        throw EDatabaseError(QStringLiteral("Cannot connect: the Qt SQL driver %1 is not installed")
                                 .arg(driverName_));
    connectionName_ = QStringLiteral("TIBDatabase-") + QUuid::createUuid().toString(QUuid::Id128);
    *connection_ = QSqlDatabase::addDatabase(driverName_, connectionName_);
    if (driverName_ == QLatin1String("QIBASE")) {
        const TFirebirdTarget target = firebirdTarget(databaseName_);
        connection_->setHostName(target.host);
        connection_->setPort(target.port);
        connection_->setDatabaseName(target.path);
    } else {
        // SQLite would make an empty database in place of a missing one, and the program would
        // then report missing tables instead of the missing file.
        if (driverName_ == QLatin1String("QSQLITE") && databaseName_ != QLatin1String(":memory:") &&
            !QFileInfo::exists(databaseName_) &&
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
    if (!connection_->open()) {
        const QString reason = connection_->lastError().text().trimmed();
        CloseConnection();
        throw EDatabaseError(
            QStringLiteral("Cannot connect to the database %1: %2").arg(databaseName_, reason));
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
}

void TIBDatabase::ReplaceConnection()
{
    if (driverName_ != QLatin1String("QIBASE")) {
        CloseConnection();
        return;
    }
    // Firebird refuses to detach a connection that still has a transaction, and Qt's driver
    // forgets a transaction whose commit failed: the old attachment would live on with its locks.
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

bool TIBDatabase::Connected() const
{
    return connection_->isOpen();
}

QSqlDatabase TIBDatabase::Connection() const
{
    if (!Connected())
        throw EDatabaseError(QStringLiteral("The database %1 is not connected").arg(databaseName_));
    return *connection_;
}

} // namespace zel

#include "moc_TIBDatabase.cpp"
