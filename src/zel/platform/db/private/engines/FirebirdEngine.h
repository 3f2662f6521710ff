#pragma once

#include <zel/platform/db/private/engines/GenericEngine.h>

namespace zel {

// Firebird, embedded or on a server (host[/port]:path), through the driver of our own: its
// transactions take their Params, its rows are read through the statement's own buffers, and a
// server that stopped answering is told from a statement it refused.
class TFirebirdEngine final : public TGenericEngine
{
public:
    TDatabaseEngine Kind() const override;
    QSqlDatabase AddConnection(const QString &driverName,
                               const QString &connectionName) const override;
    void SetTarget(QSqlDatabase &connection, const QString &databaseName,
                   const TDatabaseParams &params, bool create) const override;
    void CreateDatabase(const QString &driverName, const QString &databaseName,
                        const TDatabaseParams &params) const override;
    bool CanDropDatabase() const override;
    void DropDatabase(const QString &databaseName, const TDatabaseParams &params) const override;
    QVariant SessionOf(QSqlDatabase &connection) const override;
    void EndSession(QSqlDatabase &connection, const QVariant &session) const override;
    void SetTransactionParams(const QSqlDatabase &connection,
                              const TTransactionParams &params) const override;
    QString LinkFailure(const QSqlDriver *driver) const override;
    TRecordCursorPtr OpenCursor(QSqlDatabase connection, const QString &sql,
                                const QVariantList &values) const override;
    qint64 NextGeneratorValue(QSqlDatabase &connection, const QString &generator,
                              qint64 increment) const override;
};

} // namespace zel
