#pragma once

#include <zel/platform/db/TFieldDef.h>
#include <zel/platform/db/private/engines/TEngine.h>

#include <QSqlQuery>
#include <vector>

namespace zel {

// Qt's SQL drivers as they are: what every engine can do through Qt SQL alone, and what the
// engines of their own build on.
class TGenericEngine : public TEngine
{
public:
    TDatabaseEngine Kind() const override;
    QSqlDatabase AddConnection(const QString &driverName,
                               const QString &connectionName) const override;
    void SetTarget(QSqlDatabase &connection, const QString &databaseName,
                   const TDatabaseParams &params, bool create) const override;
    void Opened(QSqlDatabase &connection) const override;
    void Closing(const QSqlDatabase &connection) const override;

    void CreateDatabase(const QString &driverName, const QString &databaseName,
                        const TDatabaseParams &params) const override;
    bool CanDropDatabase() const override;
    void DropDatabase(const QString &databaseName, const TDatabaseParams &params) const override;
    QVariant SessionOf(QSqlDatabase &connection) const override;
    void EndSession(QSqlDatabase &connection, const QVariant &session) const override;

    void SetTransactionParams(const QSqlDatabase &connection,
                              const TTransactionParams &params) const override;
    QString LinkFailure(const QSqlDriver *driver) const override;
    bool OutsideTransaction(const QSqlDatabase &connection) const override;

    QString ErrorText(const QSqlError &error) const override;
    void CheckStatement(const QString &sql) const override;
    QVariant Bindable(const QVariant &value) const override;
    QString Preparable(const QString &sql) const override;
    bool Atomically(const QSqlDriver *driver,
                    const std::function<bool()> &statement) const override;
    TRecordCursorPtr OpenCursor(QSqlDatabase connection, const QString &sql,
                                const QVariantList &values) const override;
    qint64 NextGeneratorValue(QSqlDatabase &connection, const QString &generator,
                              qint64 increment) const override;

protected:
    // Runs a SELECT through the driver; the query is active with its rows unread.
    QSqlQuery RunSelect(const QSqlDatabase &connection, const QString &sql,
                        const QVariantList &values, bool forwardOnly = true) const;
    // The rows of such a query, read value by value.
    static TRecordCursorPtr QueryCursor(QSqlQuery query);
    // The same with the columns as the engine describes them.
    static TRecordCursorPtr QueryCursor(QSqlQuery query, std::vector<TFieldDef> defs);
    // The integer that a one-row SELECT of a generator's value gives.
    qint64 SelectGeneratorValue(const QSqlDatabase &connection, const QString &generator,
                                const QString &sql, const QVariantList &values) const;
};

} // namespace zel
