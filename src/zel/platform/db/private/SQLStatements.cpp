#include <zel/platform/db/private/SQLStatements.h>

#include <zel/platform/db/DBExceptions.h>
#include <zel/platform/db/TParams.h>
#include <zel/platform/db/private/FieldValue.h>
#include <zel/platform/db/private/FirebirdClient.h>
#include <zel/platform/db/private/FirebirdReader.h>
#include <zel/platform/db/private/SQLText.h>
#include <zel/platform/db/private/SqliteDateLiterals.h>
#include <zel/platform/db/private/SqliteReader.h>

#include <QDate>
#include <QDateTime>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlRecord>
#include <QTime>

namespace zel {

namespace {

QString timeText(const QTime &time)
{
    return time.toString(time.msec() ? QStringLiteral("hh:mm:ss.zzz") : QStringLiteral("hh:mm:ss"));
}

// Appends a value read by Qt to a column, without a detour through the variant conversions
// when the value already has the column's kind.
void appendValue(TColumn &column, const QVariant &value)
{
    if (value.isNull()) {
        column.AppendNull();
        return;
    }
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
        if (column.Storage() == TColumn::TStorage::Integer && column.Type() != ftBoolean) {
            column.AppendInteger(value.toLongLong());
            return;
        }
        break;
    case QMetaType::Double:
        if (column.Storage() == TColumn::TStorage::Float) {
            column.AppendFloat(value.toDouble());
            return;
        }
        break;
    case QMetaType::QString:
        if (column.Type() == ftString) {
            column.AppendText(*static_cast<const QString *>(value.constData()));
            return;
        }
        break;
    default:
        break;
    }
    column.AppendValue(value);
}

std::vector<TFieldDef> fieldDefsOf(const QSqlRecord &record)
{
    std::vector<TFieldDef> defs;
    for (int i = 0; i < record.count(); ++i) {
        const QSqlField field = record.field(i);
        if (field.metaType().id() == QMetaType::QVariantList)
            throw EDatabaseError(
                QStringLiteral("Cannot open the query: %1 is an array, which a field cannot hold; "
                               "select its elements instead (%1[1], %1[2], ...)")
                    .arg(field.name()));
        TFieldType type = FieldTypeOf(field.metaType());
        if (type == ftUnknown)
            type = ftString;
        defs.emplace_back(field.name(), type, type == ftString ? std::max(0, field.length()) : 0,
                          field.tableName());
    }
    return defs;
}

// The rows of a query that a driver of Qt reads, value by value.
class TQueryCursor : public TRecordCursor
{
public:
    explicit TQueryCursor(QSqlQuery query)
        : TRecordCursor(fieldDefsOf(query.record()))
        , query_(std::move(query))
    {}

protected:
    qsizetype ReadRows(TRecordStore &records, qsizetype count) override
    {
        const int columns = int(FieldDefs().size());
        qsizetype read = 0;
        for (; read != count && query_.next(); ++read)
            for (int i = 0; i < columns; ++i)
                appendValue(records.Column(i), query_.value(i));
        if (read == count)
            return read;
        SetAtEnd();
        if (query_.lastError().isValid())
            RaiseSQLError(QStringLiteral("Cannot read the query"), query_);
        return read;
    }

    void Release() override { query_ = QSqlQuery(); }

private:
    QSqlQuery query_;
};

} // namespace

QString SQLErrorMessage(const QString &what, const QSqlQuery &query)
{
    const QSqlError error = query.lastError();
    QString text = error.databaseText().trimmed();
    if (text.isEmpty())
        text = error.text().trimmed();
    // SQLite opens a file it cannot write read-only, without a word, and keeps it so until the
    // connection ends, even once the file can be written.
    constexpr int SqliteReadOnly = 8;
    if (query.driver() != nullptr && query.driver()->dbmsType() == QSqlDriver::SQLite &&
        (error.nativeErrorCode().toInt() & 0xff) == SqliteReadOnly)
        text += QStringLiteral(" (the database file could not be written when it was connected, "
                               "so it was opened read-only; connect again once it can be written)");
    return what + QStringLiteral(": ") + text;
}

void RaiseIfConnectionLost(const QString &what, const QSqlQuery &query)
{
    const QSqlError error = query.lastError();
    if (!error.isValid() || FirebirdClient::LinkFailure(query.driver()).isEmpty())
        return;
    QString reason = error.databaseText().trimmed();
    if (reason.isEmpty())
        reason = error.text().trimmed();
    throw EConnectionLost(what, reason);
}

void RaiseSQLError(const QString &what, const QSqlQuery &query)
{
    RaiseIfConnectionLost(what, query);
    throw EDatabaseError(SQLErrorMessage(what, query));
}

bool StoresDatesAsText(const QSqlDatabase &connection)
{
    return connection.driverName() == QLatin1String("QSQLITE");
}

QVariant BindableValue(const QVariant &value, bool datesAsText)
{
    if (VarIsNull(value))
        return {};
    if (!datesAsText)
        return value;
    switch (value.typeId()) {
    case QMetaType::QDate:
        return value.toDate().toString(QStringLiteral("yyyy-MM-dd"));
    case QMetaType::QTime:
        return timeText(value.toTime());
    case QMetaType::QDateTime: {
        const QDateTime dateTime = value.toDateTime();
        return dateTime.date().toString(QStringLiteral("yyyy-MM-dd")) + u' ' +
               timeText(dateTime.time());
    }
    case QMetaType::Bool:
        return int(value.toBool());
    default:
        return value;
    }
}

std::unique_ptr<TRecordCursor> OpenRecords(QSqlDatabase connection, const QString &sql,
                                           const TParams &params)
{
    if (StoresDatesAsText(connection))
        RefuseSqliteDateLiterals(sql);
    const TPositionalSQL positional = ToPositionalSQL(sql);
    if (SqliteReader::CanRead(connection)) {
        QVariantList values;
        for (const QString &name : positional.Names)
            values << BindableValue(params.ParamByName(name)->Value(),
                                    StoresDatesAsText(connection));
        return SqliteReader::Open(connection, positional.Text, values);
    }
    QSqlQuery query(connection);
    query.setForwardOnly(true);
    if (!query.prepare(positional.Text))
        RaiseSQLError(QStringLiteral("Cannot open the query"), query);
    for (const QString &name : positional.Names)
        query.addBindValue(
            BindableValue(params.ParamByName(name)->Value(), StoresDatesAsText(connection)));
    if (!query.exec())
        RaiseSQLError(QStringLiteral("Cannot open the query"), query);
    if (!query.isSelect())
        throw EDatabaseError(
            QStringLiteral("Cannot open the query: the statement returns no records"));
    if (std::unique_ptr<TRecordCursor> cursor = FirebirdReader::Open(query))
        return cursor;
    return std::make_unique<TQueryCursor>(std::move(query));
}

int ExecuteCommand(QSqlDatabase connection, const QString &sql, const TParams &params)
{
    if (StoresDatesAsText(connection))
        RefuseSqliteDateLiterals(sql);
    QSqlQuery query(connection);
    const TPositionalSQL positional = ToPositionalSQL(sql);
    if (!query.prepare(positional.Text))
        RaiseSQLError(QStringLiteral("Cannot run the command"), query);
    for (const QString &name : positional.Names)
        query.addBindValue(
            BindableValue(params.ParamByName(name)->Value(), StoresDatesAsText(connection)));
    if (!query.exec())
        RaiseSQLError(QStringLiteral("Cannot run the command"), query);
    return query.numRowsAffected();
}

} // namespace zel
