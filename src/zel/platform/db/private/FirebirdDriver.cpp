/*
 * Holds one attachment and at most one explicit transaction, both as client library handles that
 * are 0 when absent. Opening builds a parameter block and attaches; results are created against
 * the driver and reach the handles through it. Closing goes in a fixed order: event waits, then
 * the transaction, then the attachment, since the first two depend on the last. Questions about
 * tables go to the system tables, and with no connection they get empty answers.
 */
#include <zel/platform/db/private/FirebirdDriver.h>

#include <zel/platform/db/private/FirebirdCatalog.h>
#include <zel/platform/db/private/FirebirdClient.h>
#include <zel/platform/db/private/FirebirdResult.h>

#include <QSqlError>
#include <QSqlField>
#include <QSqlIndex>
#include <QSqlQuery>
#include <QSqlRecord>

namespace zel {

namespace {

void addText(QByteArray &dpb, char tag, const QByteArray &value)
{
    dpb.append(tag);
    // The length byte and the bytes that follow are cut by the same bound, so the two agree.
    dpb.append(char(std::min<qsizetype>(value.size(), 255)));
    dpb.append(value.left(255));
}

QString roleOf(const QString &connectOptions)
{
    // The first matching option wins, whatever its case: "isc_dpb_sql_role_name=CLERK;x=1" gives
    // CLERK. The value runs to the end of the option, so it may itself contain an equals sign.
    for (const QString &option : connectOptions.split(u';', Qt::SkipEmptyParts)) {
        const QString name = option.section(u'=', 0, 0).trimmed();
        if (name.compare(QLatin1String("ISC_DPB_SQL_ROLE_NAME"), Qt::CaseInsensitive) == 0)
            return option.section(u'=', 1).trimmed();
    }
    return {};
}

QStringList column(QSqlQuery &query)
{
    QStringList values;
    // Names in the system tables can come padded with blanks, hence the trimming.
    while (query.next())
        values << query.value(0).toString().trimmed();
    return values;
}

} // namespace

// The driver is the context of its events, so notification() is emitted on the driver's own
// thread.
TFirebirdDriver::TFirebirdDriver(QObject *parent)
    : QSqlDriver(parent)
    , events_(this, [this](const QString &name) {
        emit notification(name, QSqlDriver::UnknownSource, QVariant());
    })
{}

TFirebirdDriver::~TFirebirdDriver()
{
    // Must run here, while events_ and the handles still exist; the base class knows nothing of
    // them.
    close();
}

bool TFirebirdDriver::hasFeature(DriverFeature feature) const
{
    switch (feature) {
    case Transactions:
    case PreparedQueries:
    case PositionalPlaceholders:
    case Unicode:
    case BLOB:
    case LowPrecisionNumbers:
    case EventNotifications:
        return true;
    // Whatever is not listed answers false, QuerySize and LastInsertId among them. Without
    // NamedPlaceholders, Qt rewrites named parameters to positional ones before preparing.
    default:
        return false;
    }
}

bool TFirebirdDriver::open(const QString &database, const QString &user, const QString &password,
                           const QString &host, int port, const QString &connectOptions)
{
    close();
    QByteArray dpb(1, char(isc_dpb_version1));
    addText(dpb, isc_dpb_user_name, user.toUtf8());
    if (!password.isEmpty())
        addText(dpb, isc_dpb_password, password.toUtf8());
    addText(dpb, isc_dpb_lc_ctype, "UTF8");
    if (const QString role = roleOf(connectOptions); !role.isEmpty())
        addText(dpb, isc_dpb_sql_role_name, role.toUtf8());
    QString target = database;
    // Host db1, port 3051 and database /data/a.fdb give db1/3051:/data/a.fdb; a port of 0 or less
    // is left out. With no host the database path is used alone.
    if (!host.isEmpty())
        target = host + (port > 0 ? QStringLiteral("/%1").arg(port) : QString()) + u':' + database;
    const QByteArray name = target.toLocal8Bit();
    ISC_STATUS_ARRAY status{};
    isc_attach_database(status, 0, name.constData(), &database_, short(dpb.size()),
                        dpb.constData());
    if (FirebirdClient::Failed(status)) {
        SetError(QStringLiteral("Error opening database"), status, QSqlError::ConnectionError);
        // The handle goes back to 0 so that a failed open looks the same as a closed driver.
        database_ = 0;
        setOpenError(true);
        return false;
    }
    setOpen(true);
    setOpenError(false);
    return true;
}

void TFirebirdDriver::close()
{
    if (!isOpen())
        return;
    // Cancelling a wait needs the attachment, so this comes before the detach.
    events_.UnsubscribeAll();
    ISC_STATUS_ARRAY status{};
    // The engine refuses to detach while a transaction runs; ending the connection rolls it back.
    if (transaction_ != 0)
        isc_rollback_transaction(status, &transaction_);
    isc_detach_database(status, &database_);
    // Both handles are cleared whatever the engine answered, so the next open starts from nothing.
    transaction_ = 0;
    database_ = 0;
    setOpen(false);
    setOpenError(false);
}

QSqlResult *TFirebirdDriver::createResult() const
{
    // The method is const in Qt's interface, but the result takes a driver it may change. The
    // QSqlQuery built on the result owns it.
    return new TFirebirdResult(const_cast<TFirebirdDriver *>(this));
}

bool TFirebirdDriver::beginTransaction()
{
    // A second begin is refused without setting an error, because overwriting the handle would
    // lose the running transaction.
    if (!isOpen() || transaction_ != 0)
        return false;
    ISC_STATUS_ARRAY status{};
    // Starts on one database. The block is read at this moment, so a change made by
    // SetTransactionParameters applies from the next begin; an empty one is passed as null with
    // length 0.
    isc_start_transaction(status, &transaction_, 1, &database_,
                          static_cast<unsigned short>(transactionBlock_.size()),
                          transactionBlock_.isEmpty() ? nullptr : transactionBlock_.constData());
    if (FirebirdClient::Failed(status)) {
        transaction_ = 0;
        SetError(QStringLiteral("Could not start transaction"), status,
                 QSqlError::TransactionError);
        return false;
    }
    return true;
}

bool TFirebirdDriver::commitTransaction()
{
    if (transaction_ == 0)
        return false;
    ISC_STATUS_ARRAY status{};
    // A commit the engine refuses leaves the transaction running, with its locks, until it is
    // rolled back.
    if (isc_commit_transaction(status, &transaction_) != 0) {
        SetError(QStringLiteral("Unable to commit transaction"), status,
                 QSqlError::TransactionError);
        return false;
    }
    // beginTransaction tests this handle, so it must be 0 before another transaction can start.
    transaction_ = 0;
    return true;
}

bool TFirebirdDriver::rollbackTransaction()
{
    if (transaction_ == 0)
        return false;
    ISC_STATUS_ARRAY status{};
    // On failure the handle is kept, so the rollback can be tried again, at the latest by close().
    if (isc_rollback_transaction(status, &transaction_) != 0) {
        SetError(QStringLiteral("Unable to rollback transaction"), status,
                 QSqlError::TransactionError);
        return false;
    }
    transaction_ = 0;
    return true;
}

bool TFirebirdDriver::subscribeToNotification(const QString &name)
{
    if (!isOpen() || name.isEmpty())
        return false;
    ISC_STATUS_ARRAY status{};
    if (events_.Subscribe(&database_, name, status))
        return true;
    // A name already subscribed also gives false, but leaves the status all zero; the last error
    // is then not touched.
    if (FirebirdClient::Failed(status))
        SetError(QStringLiteral("Could not subscribe to event notifications for %1").arg(name),
                 status, QSqlError::UnknownError);
    return false;
}

bool TFirebirdDriver::unsubscribeFromNotification(const QString &name)
{
    return events_.Unsubscribe(name);
}

QStringList TFirebirdDriver::subscribedToNotifications() const
{
    return events_.Names();
}

QStringList TFirebirdDriver::tables(QSql::TableType type) const
{
    if (!isOpen())
        return {};
    // Each kind that is not asked for adds a condition that shuts it out. QSql::Tables alone gives
    // both the system flag condition and RDB$VIEW_BLR IS NULL; QSql::AllTables gives no WHERE at
    // all.
    QStringList conditions;
    if (!(type & QSql::SystemTables))
        conditions << QStringLiteral("COALESCE(RDB$SYSTEM_FLAG, 0) = 0");
    if (!(type & QSql::Views))
        conditions << QStringLiteral("RDB$VIEW_BLR IS NULL");
    if (!(type & QSql::Tables))
        conditions << QStringLiteral("RDB$VIEW_BLR IS NOT NULL");
    QSqlQuery query(createResult());
    // The names are read once from first to last, so the result need not keep its rows for
    // scrolling.
    query.setForwardOnly(true);
    query.exec(QStringLiteral("SELECT RDB$RELATION_NAME FROM RDB$RELATIONS") +
               (conditions.isEmpty()
                    ? QString()
                    : QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "))));
    return column(query);
}

QSqlIndex TFirebirdDriver::primaryIndex(const QString &table) const
{
    return isOpen() ? FirebirdCatalog::PrimaryIndex(*this, table) : QSqlIndex(table);
}

QSqlRecord TFirebirdDriver::record(const QString &table) const
{
    return isOpen() ? FirebirdCatalog::TableRecord(*this, table) : QSqlRecord();
}

QString TFirebirdDriver::escapeIdentifier(const QString &identifier, IdentifierType) const
{
    // A name that starts or ends with a quote is taken as already escaped and returned unchanged.
    if (identifier.isEmpty() || identifier.startsWith(u'"') || identifier.endsWith(u'"'))
        return identifier;
    QString escaped = identifier;
    // Quotes are doubled before dots are replaced, since the dot step adds quotes that must stay
    // single. The name a.b becomes "a"."b", and x"y becomes "x""y".
    escaped.replace(u'"', QLatin1String("\"\""));
    return u'"' + escaped.replace(u'.', QLatin1String("\".\"")) + u'"';
}

QString TFirebirdDriver::formatValue(const QSqlField &field, bool trimStrings) const
{
    const QVariant value = field.value();
    QString text;
    switch (field.metaType().id()) {
    case QMetaType::QDateTime:
        text = value.toDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz"));
        break;
    case QMetaType::QDate:
        text = value.toDate().toString(QStringLiteral("yyyy-MM-dd"));
        break;
    case QMetaType::QTime:
        text = value.toTime().toString(QStringLiteral("hh:mm:ss.zzz"));
        break;
    default:
        return QSqlDriver::formatValue(field, trimStrings);
    }
    // An invalid date or time formats to empty text and is therefore written as NULL, like a null
    // field.
    return field.isNull() || text.isEmpty() ? QStringLiteral("NULL") : u'\'' + text + u'\'';
}

QVariant TFirebirdDriver::handle() const
{
    // The variant holds a copy of the handle under its own type, which FirebirdClient::LinkFailure
    // checks for before it pings.
    return QVariant(QMetaType::fromType<isc_db_handle>(), &database_);
}

void TFirebirdDriver::SetError(const QString &what, const ISC_STATUS *status,
                               QSqlError::ErrorType type)
{
    setLastError(FirebirdClient::ErrorOf(what, status, type));
}

} // namespace zel
