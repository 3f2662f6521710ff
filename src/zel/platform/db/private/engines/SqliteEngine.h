#pragma once

#include <zel/platform/db/private/engines/GenericEngine.h>

namespace zel {

// SQLite through Qt's driver, its rows read through the driver's own sqlite3 handle. A database
// is a file, made by connecting with create; dates and times are kept as ISO text.
class TSqliteEngine final : public TGenericEngine
{
public:
    TDatabaseEngine Kind() const override;
    void SetTarget(QSqlDatabase &connection, const QString &databaseName,
                   const TDatabaseParams &params, bool create) const override;
    void Opened(QSqlDatabase &connection) const override;
    void Closing(const QSqlDatabase &connection) const override;
    void CreateDatabase(const QString &driverName, const QString &databaseName,
                        const TDatabaseParams &params) const override;
    bool OutsideTransaction(const QSqlDatabase &connection) const override;
    QString ErrorText(const QSqlError &error) const override;
    void CheckStatement(const QString &sql) const override;
    QVariant Bindable(const QVariant &value) const override;
    TRecordCursorPtr OpenCursor(QSqlDatabase connection, const QString &sql,
                                const QVariantList &values) const override;
    qint64 NextGeneratorValue(QSqlDatabase &connection, const QString &generator,
                              qint64 increment) const override;
};

} // namespace zel
