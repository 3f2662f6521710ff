#pragma once

#include <zel/platform/db/private/FirebirdEvents.h>

#include <QByteArray>
#include <QSqlDriver>
#include <QSqlError>
#include <ibase.h>

namespace zel {

// Qt SQL's driver interface over the Firebird client library, for what Qt's own Firebird driver
// does not offer: transactions started with the parameters a program asks for (isolation,
// waiting for locks or not, a lock timeout), a commit that fails leaving its transaction to be
// rolled back, and text that always crosses as UTF8. Statements are prepared with positional
// parameters and read forward; a result scrolls too, keeping the rows it has read.
class TFirebirdDriver : public QSqlDriver
{
public:
    explicit TFirebirdDriver(QObject *parent = nullptr);
    ~TFirebirdDriver() override;

    bool hasFeature(DriverFeature feature) const override;
    // connectOptions: ISC_DPB_SQL_ROLE_NAME=role.
    bool open(const QString &database, const QString &user, const QString &password,
              const QString &host, int port, const QString &connectOptions) override;
    void close() override;
    QSqlResult *createResult() const override;

    bool beginTransaction() override;
    bool commitTransaction() override;
    bool rollbackTransaction() override;

    // Events posted with POST_EVENT, reported through notification() once their transaction
    // commits.
    bool subscribeToNotification(const QString &name) override;
    bool unsubscribeFromNotification(const QString &name) override;
    QStringList subscribedToNotifications() const override;

    QStringList tables(QSql::TableType type) const override;
    QSqlIndex primaryIndex(const QString &table) const override;
    QSqlRecord record(const QString &table) const override;
    QString escapeIdentifier(const QString &identifier, IdentifierType type) const override;
    // Dates and times as the engine reads their literals; the rest as Qt writes them.
    QString formatValue(const QSqlField &field, bool trimStrings = false) const override;
    QVariant handle() const override;

    // The transaction parameter block of the next transaction the driver starts; empty for the
    // engine's default (concurrency, write, wait).
    void SetTransactionParameters(const QByteArray &block) { transactionBlock_ = block; }

    isc_db_handle *Database() { return &database_; }
    // The transaction begun on the driver, 0 outside one.
    isc_tr_handle *Transaction() { return &transaction_; }

    // Sets the driver's last error from a failed call.
    void SetError(const QString &what, const ISC_STATUS *status, QSqlError::ErrorType type);

private:
    isc_db_handle database_ = 0;
    isc_tr_handle transaction_ = 0;
    QByteArray transactionBlock_;
    TFirebirdEvents events_;
};

} // namespace zel
