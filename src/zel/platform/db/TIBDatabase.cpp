#include "TIBDatabase.h"

#include "DBExceptions.h"
#include "SqliteReader.h"
#include "TIBTransaction.h"

#include <zel/platform/core/ClassRegistry.h>

#include <QRegularExpression>
#include <QSqlError>
#include <QUuid>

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
{}

TIBDatabase::~TIBDatabase()
{
    Disconnect();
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
    connection_ = QSqlDatabase::addDatabase(driverName_, connectionName_);
    if (driverName_ == QLatin1String("QIBASE")) {
        const TFirebirdTarget target = firebirdTarget(databaseName_);
        connection_.setHostName(target.host);
        connection_.setPort(target.port);
        connection_.setDatabaseName(target.path);
    } else {
        connection_.setDatabaseName(databaseName_);
    }
    connection_.setUserName(Param(QStringLiteral("user_name")));
    connection_.setPassword(Param(QStringLiteral("password")));
    if (!connection_.open()) {
        const QString reason = connection_.lastError().text().trimmed();
        Disconnect();
        throw EDatabaseError(
            QStringLiteral("Cannot connect to the database %1: %2").arg(databaseName_, reason));
    }
}

void TIBDatabase::Disconnect()
{
    if (activeTransaction_ != nullptr)
        activeTransaction_->Rollback();
    if (connectionName_.isEmpty())
        return;
    SqliteReader::Release(connection_);
    connection_.close();
    connection_ = QSqlDatabase();
    QSqlDatabase::removeDatabase(connectionName_);
    connectionName_.clear();
}

QSqlDatabase TIBDatabase::Connection() const
{
    if (!Connected())
        throw EDatabaseError(QStringLiteral("The database %1 is not connected").arg(databaseName_));
    return connection_;
}

} // namespace zel

#include "moc_TIBDatabase.cpp"
