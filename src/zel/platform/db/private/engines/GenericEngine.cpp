/*
 * Carries out engine operations with Qt SQL alone, and answers with a neutral result or an
 * EDatabaseError where Qt SQL has no general means. A SELECT passes from OpenCursor through
 * RunSelect to QueryCursor, which derives the column definitions and hands the active query to a
 * TQueryCursor; that one then fills a TRecordStore packet by packet. The engine methods keep no
 * state of their own: what lasts between calls lives in the connection or in the cursor, which
 * owns its query.
 */
#include <zel/platform/db/private/engines/GenericEngine.h>

#include <zel/platform/db/DBExceptions.h>
#include <zel/platform/db/FieldValue.h>
#include <zel/platform/db/TDatabaseParams.h>
#include <zel/platform/db/private/SQLStatements.h>
#include <zel/platform/db/private/TRecordCursor.h>

#include <QSqlField>
#include <QSqlRecord>

namespace zel {

namespace {

// Appends a value read by Qt to a column, without a detour through the variant conversions
// when the value already has the column's kind.
void appendValue(TColumn &column, const QVariant &value)
{
    // Nulls are sorted out first because a null variant can still carry a type such as Int, and
    // would then be appended as 0.
    if (value.isNull()) {
        column.AppendNull();
        return;
    }
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
        // An integer for a Boolean column falls through to AppendValue, even where that column
        // stores integers.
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
            // The cast reads the string in place; it is valid only because the case has
            // established that the variant holds a QString.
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
        // A type with no field type of its own is declared as text.
        if (type == ftUnknown)
            type = ftString;
        // Qt's drivers give a decimal's digits as its length and its scale as its precision.
        const bool decimal = type == ftFloat && field.precision() > 0;
        // A length of 18 with precision 2 gives ftBCD, a length of 20 gives ftFMTBcd; with
        // precision 0 the field stays ftFloat.
        if (decimal)
            type = field.length() > 18 ? ftFMTBcd : ftBCD;
        // Qt reports an unknown length as -1, hence the floor of 0. The reference holds only until
        // the next emplace_back.
        TFieldDef &def = defs.emplace_back(field.name(), type,
                                           type == ftString ? std::max(0, field.length()) : 0,
                                           field.tableName());
        if (decimal)
            def.SetDecimals(std::max(0, field.length()), field.precision());
    }
    return defs;
}

// The rows of a query that a driver of Qt reads, value by value.
class TQueryCursor : public TRecordCursor
{
public:
    TQueryCursor(QSqlQuery query, std::vector<TFieldDef> defs)
        : TRecordCursor(std::move(defs))
        , query_(std::move(query))
    {}

protected:
    qsizetype ReadRows(TRecordStore &records, qsizetype count) override
    {
        const int columns = int(FieldDefs().size());
        qsizetype read = 0;
        // The count is tested before next(), so a full packet does not step onto a row that it
        // would then drop. With 3 rows and a count of 2, the first call returns 2 and the second
        // returns 1 and marks the end. A negative count is never met, so it reads all remaining
        // rows.
        for (; read != count && query_.next(); ++read)
            for (int i = 0; i < columns; ++i)
                appendValue(records.Column(i), query_.value(i));
        // A full packet does not reveal whether rows remain: after exactly 2 rows with a count of
        // 2, the end is found by the next call, which returns 0.
        if (read == count)
            return read;
        SetAtEnd();
        // next() returns false both after the last row and on a failure; only lastError tells them
        // apart.
        if (query_.lastError().isValid())
            RaiseSQLError(QStringLiteral("Cannot read the query"), query_);
        return read;
    }

    void Release() override { query_ = QSqlQuery(); }

private:
    QSqlQuery query_;
};

} // namespace

TDatabaseEngine TGenericEngine::Kind() const
{
    return deOther;
}

QSqlDatabase TGenericEngine::AddConnection(const QString &driverName,
                                           const QString &connectionName) const
{
    // Checked beforehand because addDatabase does not throw for a missing driver, it returns a
    // connection that is not valid.
    if (!QSqlDatabase::isDriverAvailable(driverName))
        throw EDatabaseError(QStringLiteral("Cannot connect: the Qt SQL driver %1 is not installed")
                                 .arg(driverName));
    return QSqlDatabase::addDatabase(driverName, connectionName);
}

// The name goes to the driver unparsed, and the Params are not consulted.
void TGenericEngine::SetTarget(QSqlDatabase &connection, const QString &databaseName,
                               const TDatabaseParams &, bool) const
{
    connection.setDatabaseName(databaseName);
}

void TGenericEngine::Opened(QSqlDatabase &) const {}

void TGenericEngine::Closing(const QSqlDatabase &) const {}

void TGenericEngine::CreateDatabase(const QString &driverName, const QString &,
                                    const TDatabaseParams &) const
{
    throw EDatabaseError(
        QStringLiteral("Cannot create a database with the Qt SQL driver %1").arg(driverName));
}

bool TGenericEngine::CanDropDatabase() const
{
    return false;
}

void TGenericEngine::DropDatabase(const QString &databaseName, const TDatabaseParams &) const
{
    throw EDatabaseError(QStringLiteral("Cannot drop the database %1").arg(databaseName));
}

QVariant TGenericEngine::SessionOf(QSqlDatabase &) const
{
    return {};
}

void TGenericEngine::EndSession(QSqlDatabase &, const QVariant &) const {}

void TGenericEngine::SetTransactionParams(const QSqlDatabase &, const TTransactionParams &) const {}

// Empty text stands for no loss detected.
QString TGenericEngine::LinkFailure(const QSqlDriver *) const
{
    return {};
}

bool TGenericEngine::OutsideTransaction(const QSqlDatabase &) const
{
    return false;
}

// The database's own message is preferred; the combined text serves when the driver left that one
// blank.
QString TGenericEngine::ErrorText(const QSqlError &error) const
{
    const QString text = error.databaseText().trimmed();
    return text.isEmpty() ? error.text().trimmed() : text;
}

void TGenericEngine::CheckStatement(const QString &) const {}

// Whatever VarIsNull accepts is bound as one plain invalid variant, without the type it had.
QVariant TGenericEngine::Bindable(const QVariant &value) const
{
    return VarIsNull(value) ? QVariant() : value;
}

QString TGenericEngine::Preparable(const QString &sql) const
{
    return sql;
}

// Adds no savepoint: the statement's own result is passed on.
bool TGenericEngine::Atomically(const QSqlDriver *, const std::function<bool()> &statement) const
{
    return statement();
}

QSqlQuery TGenericEngine::RunSelect(const QSqlDatabase &connection, const QString &sql,
                                    const QVariantList &values, bool forwardOnly) const
{
    QSqlQuery query(connection);
    // Has to precede the execution, since Qt lets the driver choose then how it fetches and caches
    // rows.
    query.setForwardOnly(forwardOnly);
    if (!RunStatement(query, sql, values))
        RaiseSQLError(QStringLiteral("Cannot open the query"), query);
    // Known only once the statement has run, so one without records has already been executed when
    // this throws.
    if (!query.isSelect())
        throw EDatabaseError(
            QStringLiteral("Cannot open the query: the statement returns no records"));
    return query;
}

TRecordCursorPtr TGenericEngine::QueryCursor(QSqlQuery query)
{
    // The record is read in a statement of its own: within a single call, the move could empty the
    // query first.
    std::vector<TFieldDef> defs = fieldDefsOf(query.record());
    return QueryCursor(std::move(query), std::move(defs));
}

TRecordCursorPtr TGenericEngine::QueryCursor(QSqlQuery query, std::vector<TFieldDef> defs)
{
    return TRecordCursorPtr(new TQueryCursor(std::move(query), std::move(defs)));
}

TRecordCursorPtr TGenericEngine::OpenCursor(QSqlDatabase connection, const QString &sql,
                                            const QVariantList &values) const
{
    return QueryCursor(RunSelect(connection, sql, values));
}

qint64 TGenericEngine::SelectGeneratorValue(const QSqlDatabase &connection,
                                            const QString &generator, const QString &sql,
                                            const QVariantList &values) const
{
    QSqlQuery query(connection);
    // Preparable is virtual, so an engine's rewriting applies to this SQL too. A failed run and an
    // empty result are reported alike.
    if (!RunStatement(query, Preparable(sql), values) || !query.next())
        RaiseSQLError(QStringLiteral("Cannot take a value of the generator %1").arg(generator),
                      query);
    const qint64 value = query.value(0).toLongLong();
    // Ends the result once its value is copied, so that it does not stay open on the connection.
    query.finish();
    return value;
}

qint64 TGenericEngine::NextGeneratorValue(QSqlDatabase &, const QString &generator, qint64) const
{
    throw EDatabaseError(
        QStringLiteral("Cannot take a value of the generator %1: this database has no generators")
            .arg(generator));
}

} // namespace zel
