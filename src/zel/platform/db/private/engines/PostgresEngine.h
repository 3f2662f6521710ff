#pragma once

#include <zel/platform/db/private/engines/GenericEngine.h>

namespace zel {

// PostgreSQL through Qt's driver (QPSQL): a database on a server (host[/port]:database) or on the
// local one (a plain name), made and dropped through the server's maintenance database; the
// Params of a transaction become the session's settings for the next one; a lost server is read
// from the driver's own libpq connection. A failed statement leaves its transaction as it was, as
// on the other engines.
class TPostgresEngine final : public TGenericEngine
{
public:
    TDatabaseEngine Kind() const override;
    void SetTarget(QSqlDatabase &connection, const QString &databaseName,
                   const TDatabaseParams &params, bool create) const override;
    void CreateDatabase(const QString &driverName, const QString &databaseName,
                        const TDatabaseParams &params) const override;
    bool CanDropDatabase() const override;
    void DropDatabase(const QString &databaseName, const TDatabaseParams &params) const override;
    void SetTransactionParams(const QSqlDatabase &connection,
                              const TTransactionParams &params) const override;
    QString LinkFailure(const QSqlDriver *driver) const override;
    QString ErrorText(const QSqlError &error) const override;
    QVariant Bindable(const QVariant &value) const override;
    QString Preparable(const QString &sql) const override;
    bool Atomically(const QSqlDriver *driver,
                    const std::function<bool()> &statement) const override;
    TRecordCursorPtr OpenCursor(QSqlDatabase connection, const QString &sql,
                                const QVariantList &values) const override;
    qint64 NextGeneratorValue(QSqlDatabase &connection, const QString &generator,
                              qint64 increment) const override;
};

} // namespace zel
