#include <zel/platform/db/private/engines/SqliteEngine.h>

#include <zel/platform/db/DBExceptions.h>
#include <zel/platform/db/FieldValue.h>
#include <zel/platform/db/TDatabaseParams.h>
#include <zel/platform/db/private/SQLIdentifier.h>
#include <zel/platform/db/private/SQLStatements.h>
#include <zel/platform/db/private/SqliteDateLiterals.h>
#include <zel/platform/db/private/SqliteFunctions.h>
#include <zel/platform/db/private/SqliteReader.h>

#include <zel/platform/core/TRollbackGuard.h>

#include <QDateTime>
#include <QFileInfo>
#include <QSqlQuery>

namespace zel {

namespace {

const QString dateForm = QStringLiteral("yyyy-MM-dd");

QString timeText(const QTime &time)
{
    return time.toString(time.msec() ? QStringLiteral("hh:mm:ss.zzz") : QStringLiteral("hh:mm:ss"));
}

} // namespace

TDatabaseEngine TSqliteEngine::Kind() const
{
    return deSQLite;
}

void TSqliteEngine::SetTarget(QSqlDatabase &connection, const QString &databaseName,
                              const TDatabaseParams &params, bool create) const
{
    // SQLite would make an empty database in place of a missing one, and the program would then
    // report missing tables instead of the missing file.
    if (!create && databaseName != QLatin1String(":memory:") && !QFileInfo::exists(databaseName) &&
        params.Value(QStringLiteral("create"))
                .compare(QLatin1String("true"), Qt::CaseInsensitive) != 0)
        throw EDatabaseError(
            QStringLiteral("Cannot connect to the database %1: the file does not exist (set "
                           "create=true in Params to make a new database)")
                .arg(databaseName));
    connection.setDatabaseName(databaseName);
}

void TSqliteEngine::Opened(QSqlDatabase &connection) const
{
    AddSqliteFunctions(connection);
}

void TSqliteEngine::Closing(const QSqlDatabase &connection) const
{
    SqliteReader::Release(connection);
}

void TSqliteEngine::CreateDatabase(const QString &, const QString &databaseName,
                                   const TDatabaseParams &) const
{
    // Connecting makes the file.
    if (QFileInfo::exists(databaseName))
        throw EDatabaseError(
            QStringLiteral("Cannot create the database %1: the file exists").arg(databaseName));
}

bool TSqliteEngine::OutsideTransaction(const QSqlDatabase &connection) const
{
    // SQLite ends a transaction by itself on some errors, such as a full disk.
    return SqliteReader::OutsideTransaction(connection);
}

QString TSqliteEngine::ErrorText(const QSqlError &error) const
{
    QString text = TGenericEngine::ErrorText(error);
    // SQLite opens a file it cannot write read-only, without a word, and keeps it so until the
    // connection ends, even once the file can be written.
    constexpr int readOnly = 8;
    if ((error.nativeErrorCode().toInt() & 0xff) == readOnly)
        text += QStringLiteral(" (the database file could not be written when it was connected, "
                               "so it was opened read-only; connect again once it can be written)");
    return text;
}

void TSqliteEngine::CheckStatement(const QString &sql) const
{
    RefuseSqliteDateLiterals(sql);
}

QVariant TSqliteEngine::Bindable(const QVariant &value) const
{
    if (VarIsNull(value))
        return {};
    // Dates and times go in the forms that reading them back expects.
    switch (value.typeId()) {
    case QMetaType::QDate:
        return value.toDate().toString(dateForm);
    case QMetaType::QTime:
        return timeText(value.toTime());
    case QMetaType::QDateTime: {
        const QDateTime dateTime = value.toDateTime();
        return dateTime.date().toString(dateForm) + u' ' + timeText(dateTime.time());
    }
    case QMetaType::Bool:
        return int(value.toBool());
    default:
        return TGenericEngine::Bindable(value);
    }
}

TRecordCursorPtr TSqliteEngine::OpenCursor(QSqlDatabase connection, const QString &sql,
                                           const QVariantList &values) const
{
    if (SqliteReader::CanRead(connection))
        return SqliteReader::Open(connection, sql, values);
    return TGenericEngine::OpenCursor(connection, sql, values);
}

qint64 TSqliteEngine::NextGeneratorValue(QSqlDatabase &connection, const QString &generator,
                                         qint64 increment) const
{
    const QString what = QStringLiteral("Cannot take a value of the generator %1").arg(generator);
    // The counter is written in a transaction of its own, which a rollback of the program's cannot
    // undo; a transaction running on the connection would hold it, or block it.
    if (!SqliteReader::OutsideTransaction(connection))
        throw EDatabaseError(what + QStringLiteral(": a transaction is running on the connection; "
                                                   "commit or roll it back first"));
    QSqlQuery query(connection);
    const auto run = [&](const QString &sql, const QVariantList &values = {}) {
        if (!RunStatement(query, sql, values))
            RaiseSQLError(what, query);
    };
    run(QStringLiteral("CREATE TABLE IF NOT EXISTS ZEL_GENERATORS (NAME VARCHAR(63) NOT NULL "
                       "PRIMARY KEY, VALUE BIGINT NOT NULL)"));
    // IMMEDIATE takes the write lock first: two connections count one after the other.
    run(QStringLiteral("BEGIN IMMEDIATE"));
    TRollbackGuard rollback(
        [&connection] { QSqlQuery(connection).exec(QStringLiteral("ROLLBACK")); });
    const QString name = IdentifierName(generator);
    run(QStringLiteral("INSERT OR IGNORE INTO ZEL_GENERATORS (NAME, VALUE) VALUES (?, 0)"), {name});
    run(QStringLiteral("UPDATE ZEL_GENERATORS SET VALUE = VALUE + ? WHERE NAME = ?"),
        {qlonglong(increment), name});
    run(QStringLiteral("SELECT VALUE FROM ZEL_GENERATORS WHERE NAME = ?"), {name});
    if (!query.next())
        throw EDatabaseError(what);
    const qint64 value = query.value(0).toLongLong();
    query.finish();
    run(QStringLiteral("COMMIT"));
    rollback.Commit();
    return value;
}

} // namespace zel
