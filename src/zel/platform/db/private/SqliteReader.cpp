/*
 * Runs SELECTs on the sqlite3 handle beneath a Qt connection and moves the values into typed
 * columns. Open takes a compiled statement from a shared cache or compiles one, binds the values,
 * makes the first step and hands the statement to a cursor. The cursor stays one step ahead of its
 * reader: step_ tells whether a row is waiting. Columns start from their declared types and widen
 * as values demand, and the field definitions follow after each read. When reading ends the
 * statement returns to the cache, which Release must empty before the connection closes.
 */
#include <zel/platform/db/private/SqliteReader.h>

#include <zel/platform/db/DBExceptions.h>
#include <zel/platform/db/private/SqlNull.h>
#include <zel/platform/db/private/TRecordCursor.h>
#include <zel/platform/db/private/TemporalText.h>

#include <zel/platform/db/FieldValue.h>

#include <QMutex>
#include <QRegularExpression>
#include <QSqlDriver>
#include <list>
#include <sqlite3.h>
#include <unordered_map>

namespace zel {

namespace {

// Null when there is no driver or its handle is not a sqlite3 pointer. The variant holds the
// pointer itself, so its data is a pointer to that pointer.
sqlite3 *handleOf(const QSqlDatabase &connection)
{
    if (connection.driver() == nullptr)
        return nullptr;
    const QVariant handle = connection.driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3 *const *>(handle.constData());
}

// SQLite's message belongs to the latest call on the connection, so this must run before another
// call replaces it.
[[noreturn]] void fail(sqlite3 *db, const QString &what)
{
    throw EDatabaseError(what + QStringLiteral(": ") + QString::fromUtf8(sqlite3_errmsg(db)));
}

// SQLite's affinity rules, with the date, time and decimal names that users declare.
TFieldType declaredType(const QByteArray &type)
{
    // Columns computed by an expression have no declared type; ftUnknown lets their first value
    // that is not null decide.
    if (type.isEmpty())
        return ftUnknown;
    if (type.contains("BOOL"))
        return ftBoolean;
    // The order of these tests matters, as each looks for a part of the name: SMALLINT also
    // contains INT and must be caught before it.
    if (type.contains("SMALLINT"))
        return ftSmallint;
    if (type.contains("INT"))
        return type.contains("BIGINT") || type.contains("INT8") ? ftLargeint : ftInteger;
    // DATETIME contains both DATE and TIME, and TIMESTAMP contains TIME, so they come before the
    // two shorter names.
    if (type.contains("DATETIME") || type.contains("TIMESTAMP"))
        return ftDateTime;
    if (type.contains("DATE"))
        return ftDate;
    if (type.contains("TIME"))
        return ftTime;
    if (type.contains("CLOB"))
        return ftMemo;
    if (type.contains("CHAR") || type.contains("TEXT"))
        return ftString;
    if (type.contains("BLOB"))
        return ftBlob;
    if (type.contains("NUMERIC") || type.contains("DECIMAL"))
        return ftBCD;
    return ftFloat;
}

// The column as declared: "NUMERIC(15,2)" is a decimal of 15 digits, 2 after the point.
TFieldDef declaredDef(const QString &name, const char *declared, const QString &table)
{
    // A null declared gives an empty array. Capitals are needed because declaredType compares with
    // case: "varchar(20)" must match CHAR.
    const QByteArray type = QByteArray(declared).toUpper();
    TFieldDef def(name, declaredType(type), 0, table);
    if (def.DataType() != ftBCD)
        return def;
    static const QRegularExpression digits(
        QStringLiteral("\\(\\s*(\\d+)\\s*(?:,\\s*(\\d+)\\s*)?\\)"));
    const QRegularExpressionMatch match = digits.match(QString::fromLatin1(type));
    // With "DECIMAL(10)" the second group is empty and reads as 0, so there are 10 digits and none
    // after the point.
    if (match.hasMatch())
        def.SetDecimals(match.captured(1).toInt(), match.captured(2).toInt());
    if (def.Precision() > 18)
        def.SetDataType(ftFMTBcd);
    return def;
}

// Returns false when the text does not have the stored form of the type. The default branch serves
// ftDateTime, as the caller passes only types that isTemporal accepts.
bool parseTemporal(TFieldType type, const char *text, int length, qint64 &value)
{
    using TemporalText::TForm;
    const QByteArrayView view(text, length);
    switch (type) {
    case ftDate:
        return TemporalText::ParseDate(view, TForm::Stored, value);
    case ftTime:
        return TemporalText::ParseTime(view, TForm::Stored, value);
    default:
        return TemporalText::ParseDateTime(view, TForm::Stored, value);
    }
}

bool isTemporal(TFieldType type)
{
    return type == ftDate || type == ftTime || type == ftDateTime;
}

void appendText(TColumn &column, sqlite3_value *value)
{
    // The text must be asked before its size: reading it may convert the value to UTF-8, and the
    // size is then that of the converted text. An integer 42 arrives here as "42".
    const auto *text = reinterpret_cast<const char *>(sqlite3_value_text(value));
    column.AppendBytes(QByteArrayView(text, sqlite3_value_bytes(value)));
}

// Qt opens its SQLite connections without a mutex, where a column's value may be read through
// sqlite3_value_*: each sqlite3_column_* call would take the connection's lock and check for
// errors again.
void appendValue(TColumn &column, sqlite3_value *value)
{
    // Each case first widens the column when its type cannot hold the value, and then appends by
    // the type that results. A null fits as it is and leaves the type alone.
    switch (sqlite3_value_type(value)) {
    case SQLITE_NULL:
        column.AppendNull();
        return;
    case SQLITE_INTEGER: {
        const qint64 integer = sqlite3_value_int64(value);
        if (column.Type() == ftUnknown)
            column.Retype(ftInteger);
        // 2147483648 is the first value past INT_MAX and turns an integer column into ftLargeint.
        if (column.Type() == ftInteger && (integer < INT_MIN || integer > INT_MAX))
            column.Retype(ftLargeint);
        // Dates and times are stored as text, so a bare number in such a column is not read as
        // one; the column becomes text and keeps the digits.
        if (isTemporal(column.Type()))
            column.Retype(ftString);
        switch (column.Storage()) {
        case TColumn::TStorage::Integer:
            column.AppendInteger(column.Type() == ftBoolean ? integer != 0 : integer);
            return;
        case TColumn::TStorage::Float:
            column.AppendFloat(double(integer));
            return;
        case TColumn::TStorage::Bytes:
            appendText(column, value);
            return;
        }
        return;
    }
    case SQLITE_FLOAT: {
        // Plain integer columns can go on as floats. Other types kept as integers, such as
        // booleans and dates, cannot take a fraction and become text.
        if (column.Type() == ftUnknown || column.Type() == ftInteger || column.Type() == ftLargeint)
            column.Retype(ftFloat);
        else if (column.Storage() == TColumn::TStorage::Integer)
            column.Retype(ftString);
        if (column.Storage() == TColumn::TStorage::Float)
            column.AppendFloat(sqlite3_value_double(value));
        else
            appendText(column, value);
        return;
    }
    case SQLITE_TEXT: {
        // Text that parses is kept as an integer in the temporal column. Text that does not falls
        // through, and the whole column becomes text rather than losing the value.
        if (isTemporal(column.Type())) {
            const auto *text = reinterpret_cast<const char *>(sqlite3_value_text(value));
            qint64 parsed = 0;
            if (parseTemporal(column.Type(), text, sqlite3_value_bytes(value), parsed)) {
                column.AppendInteger(parsed);
                return;
            }
        }
        if (column.Type() != ftString && column.Type() != ftBlob)
            column.Retype(ftString);
        appendText(column, value);
        return;
    }
    default: {
        if (column.Type() != ftBlob)
            column.Retype(ftBlob);
        const auto *blob = static_cast<const char *>(sqlite3_value_blob(value));
        column.AppendBytes(QByteArrayView(blob, sqlite3_value_bytes(value)));
        return;
    }
    }
}

void bind(sqlite3 *db, sqlite3_stmt *statement, int index, const QVariant &value)
{
    int rc = SQLITE_OK;
    // Nulls are sorted out first, since a null QString would otherwise be bound below as an empty
    // text.
    if (IsSqlNull(value)) {
        rc = sqlite3_bind_null(statement, index);
    } else {
        switch (value.typeId()) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::Bool:
            rc = sqlite3_bind_int64(statement, index, value.toLongLong());
            break;
        case QMetaType::Double:
        case QMetaType::Float:
            rc = sqlite3_bind_double(statement, index, value.toDouble());
            break;
        case QMetaType::QByteArray: {
            const QByteArray bytes = value.toByteArray();
            // SQLITE_TRANSIENT makes SQLite copy the bytes, which live only to the end of this
            // block while the statement is stepped much later.
            rc = sqlite3_bind_blob64(statement, index, bytes.constData(), quint64(bytes.size()),
                                     SQLITE_TRANSIENT);
            break;
        }
        default: {
            const QByteArray text = value.toString().toUtf8();
            rc = sqlite3_bind_text64(statement, index, text.constData(), quint64(text.size()),
                                     SQLITE_TRANSIENT, SQLITE_UTF8);
            break;
        }
        }
    }
    if (rc != SQLITE_OK)
        fail(db, QStringLiteral("Cannot bind parameter %1").arg(index));
}

// Compiling a statement costs more than running a short query: the statements read last are kept
// compiled, per connection, until the connection closes (Release) or more recent ones push them
// out. A kept statement is reset, so it holds no lock; SQLite compiles it again by itself when the
// schema changed.
class TStatementCache
{
public:
    // Counted for each connection: a seventeenth kept statement pushes out the one returned
    // longest ago.
    static constexpr int Capacity = 16;

    // A kept statement of that text, taken out of the cache, or null.
    sqlite3_stmt *Take(sqlite3 *db, const QByteArray &sql)
    {
        // One cache serves the connections of all threads, so the map and its lists are touched
        // only under the lock.
        const QMutexLocker lock(&mutex_);
        auto &kept = connections_[db];
        for (auto it = kept.begin(); it != kept.end(); ++it) {
            if (it->first == sql) {
                sqlite3_stmt *statement = it->second;
                // A statement in use is not in the list, so two cursors open on the same text do
                // not share one. The second compiles its own, and both may be kept later.
                kept.erase(it);
                return statement;
            }
        }
        return nullptr;
    }

    // Keeps a reset statement as the most recent one of its connection.
    void Give(sqlite3 *db, const QByteArray &sql, sqlite3_stmt *statement)
    {
        const QMutexLocker lock(&mutex_);
        auto &kept = connections_[db];
        kept.emplace_front(sql, statement);
        if (kept.size() > Capacity) {
            sqlite3_finalize(kept.back().second);
            kept.pop_back();
        }
    }

    // Frees only statements at rest in the cache. Cursors still open on the connection must have
    // given theirs back before, or they would return them under a closed handle.
    void Release(sqlite3 *db)
    {
        const QMutexLocker lock(&mutex_);
        const auto found = connections_.find(db);
        if (found == connections_.end())
            return;
        for (const auto &entry : found->second)
            sqlite3_finalize(entry.second);
        // The entry goes with its statements, because a later connection may get the same address
        // as its handle.
        connections_.erase(found);
    }

private:
    QMutex mutex_;
    // Lists by SQLite handle, the statement returned last in front.
    std::unordered_map<sqlite3 *, std::list<std::pair<QByteArray, sqlite3_stmt *>>> connections_;
};

// Never destroyed: a database freed late at exit still releases its statements here.
TStatementCache &statementCache()
{
    static auto *cache = new TStatementCache;
    return *cache;
}

// A statement in use: back to the cache, reset and without its values, however reading ends.
struct TStatement
{
    sqlite3 *db;
    QByteArray sql;
    // Null until Open fills it and again after Release, so a failed compilation leaves nothing to
    // return.
    sqlite3_stmt *handle = nullptr;

    TStatement(sqlite3 *db, QByteArray sql)
        : db(db)
        , sql(std::move(sql))
    {}
    TStatement(const TStatement &) = delete;
    TStatement &operator=(const TStatement &) = delete;
    ~TStatement() { Release(); }

    // May be called more than once: the cursor releases at its end and the destructor calls again,
    // when handle is already null.
    void Release()
    {
        if (handle == nullptr)
            return;
        // The result is ignored, as reset only repeats the error of the last step, which has been
        // reported by then.
        sqlite3_reset(handle);
        // Bound values survive a reset; without this the cache would hold on to their memory, and
        // the next user could meet old values.
        sqlite3_clear_bindings(handle);
        statementCache().Give(db, sql, handle);
        handle = nullptr;
    }
};

class TSqliteCursor : public TRecordCursor
{
public:
    TSqliteCursor(std::vector<TFieldDef> defs, std::unique_ptr<TStatement> statement, int step)
        : TRecordCursor(std::move(defs))
        , statement_(std::move(statement))
        , step_(step)
    {
        // Without rows, a column of no declared type stays of none: the dataset gives it the
        // type of the field that reads it.
        if (step_ == SQLITE_ROW)
            return;
        // An empty result is at its end at once and its statement goes back right away. When the
        // first step failed, Finish raises, and destroying statement_ returns the statement.
        Finish();
        Release();
    }

protected:
    qsizetype ReadRows(TRecordStore &records, qsizetype count) override
    {
        sqlite3_stmt *handle = statement_->handle;
        const int columns = int(FieldDefs().size());
        qsizetype read = 0;
        // The waiting row is copied before the next step, which makes its values invalid. With
        // three rows and a count of 2, two are appended and step_ announces the third for the next
        // call. With exactly two rows the end is noticed in the same call.
        for (; step_ == SQLITE_ROW && read != count; ++read) {
            for (int i = 0; i < columns; ++i)
                appendValue(records.Column(i), sqlite3_column_value(handle, i));
            step_ = sqlite3_step(handle);
        }
        // Must come before Finish, which may raise: the definitions then still match the rows
        // already appended.
        Settle(records);
        if (step_ != SQLITE_ROW)
            Finish();
        return read;
    }

    void Release() override { statement_->Release(); }

private:
    // The definitions follow the columns' types, which values of other types have widened; a
    // column that had only nulls so far reads as text.
    void Settle(TRecordStore &records)
    {
        for (int i = 0; i < records.ColumnCount(); ++i) {
            TColumn &column = records.Column(i);
            if (column.Type() == ftUnknown)
                column.Retype(ftString);
            TFieldDef &def = Defs()[size_t(i)];
            // Base types are compared, so a definition keeps its more specific type as long as the
            // column has not widened.
            if (BaseFieldType(def.DataType()) != column.Type())
                def.SetDataType(column.Type());
        }
    }

    void Finish()
    {
        // Set before the check, so that a cursor whose reading failed also counts as ended.
        SetAtEnd();
        if (step_ != SQLITE_DONE)
            fail(statement_->db, QStringLiteral("Cannot read the query"));
    }

    std::unique_ptr<TStatement> statement_;
    int step_;
};

} // namespace

bool SqliteReader::CanRead(const QSqlDatabase &connection)
{
    return handleOf(connection) != nullptr;
}

bool SqliteReader::OutsideTransaction(const QSqlDatabase &connection)
{
    sqlite3 *db = handleOf(connection);
    // SQLite is in autocommit mode exactly when no transaction is open.
    return db != nullptr && sqlite3_get_autocommit(db) != 0;
}

void SqliteReader::Release(const QSqlDatabase &connection)
{
    if (sqlite3 *db = handleOf(connection))
        statementCache().Release(db);
}

TRecordCursorPtr SqliteReader::Open(const QSqlDatabase &connection, const QString &sql,
                                    const QVariantList &values)
{
    // CanRead must have accepted the connection, since the handle is used here without another
    // check.
    sqlite3 *db = handleOf(connection);
    auto statement = std::make_unique<TStatement>(db, sql.toUtf8());
    statement->handle = statementCache().Take(db, statement->sql);
    if (statement->handle == nullptr &&
        sqlite3_prepare_v2(db, statement->sql.constData(), int(statement->sql.size()),
                           &statement->handle, nullptr) != SQLITE_OK)
        fail(db, QStringLiteral("Cannot open the query"));
    // Compiling an empty text succeeds with a null handle, and a command such as a plain UPDATE
    // has no columns. Both are refused before the first step, so the command does not run.
    if (statement->handle == nullptr || sqlite3_column_count(statement->handle) == 0)
        throw EDatabaseError(
            QStringLiteral("Cannot open the query: the statement returns no records"));
    for (int i = 0; i < values.size(); ++i)
        bind(db, statement->handle, i + 1, values[i]);

    // The columns are described after the first step, which compiles a kept statement again when
    // the schema changed since.
    const int step = sqlite3_step(statement->handle);
    const int columns = sqlite3_column_count(statement->handle);
    std::vector<TFieldDef> defs;
    for (int i = 0; i < columns; ++i) {
        // Null for a column that is an expression and comes from no table.
        const char *table = sqlite3_column_table_name(statement->handle, i);
        defs.push_back(declaredDef(QString::fromUtf8(sqlite3_column_name(statement->handle, i)),
                                   sqlite3_column_decltype(statement->handle, i),
                                   table != nullptr ? QString::fromUtf8(table) : QString()));
    }
    // The result of the first step goes along, since its row is already waiting and a new step
    // would skip it.
    return TRecordCursorPtr(new TSqliteCursor(std::move(defs), std::move(statement), step));
}

} // namespace zel
