/*
 * Runs SQL statements through Firebird's C client API and presents them to Qt as a QSqlResult.
 * prepare compiles the text, has the engine describe columns and parameters, and sets up the
 * buffers; exec binds the values and runs the statement; the fetch methods then pull rows through
 * FetchRow. A row lands in the memory behind columns_, which the next fetch overwrites, so a
 * scrolling result copies each row into rows_ while a forward-only one reads the buffers directly.
 * Engine calls that need a transaction get it from Transaction, and Free returns the object to its
 * unprepared state.
 */
#include <zel/platform/db/private/FirebirdResult.h>

#include <zel/platform/db/private/FirebirdClient.h>
#include <zel/platform/db/private/FirebirdDriver.h>

#include <zel/platform/db/private/FirebirdArrays.h>
#include <zel/platform/db/private/FirebirdCatalog.h>

#include <QRegularExpression>
#include <QSqlField>

namespace zel {

namespace {

// isc_dsql_fetch returns this value when the cursor has run out; another non-zero result is an
// error.
constexpr int noMoreRows = 100;

// Only white space may stand before the two keywords, in either case. The closing word boundary
// lets "execute block(" match but not "EXECUTE BLOCKS".
bool isExecuteBlock(const QString &query)
{
    static const QRegularExpression block(QStringLiteral("^\\s*EXECUTE\\s+BLOCK\\b"),
                                          QRegularExpression::CaseInsensitiveOption);
    return block.match(query).hasMatch();
}

// An EXECUTE PROCEDURE statement counts as a query only if it has output columns. Firebird reports
// a single-row INSERT with a RETURNING clause as this type too, so that one yields a row while a
// procedure without output does not.
bool selects(int statementType, int columns)
{
    return statementType == isc_info_sql_stmt_select ||
           statementType == isc_info_sql_stmt_select_for_upd ||
           (statementType == isc_info_sql_stmt_exec_procedure && columns > 0);
}

} // namespace

TFirebirdResult::TFirebirdResult(TFirebirdDriver *driver)
    : QSqlResult(driver)
    , driver_(driver)
{}

TFirebirdResult::~TFirebirdResult()
{
    Free();
}

QVariant TFirebirdResult::handle() const
{
    return QVariant(QMetaType::fromType<isc_stmt_handle>(), &statement_);
}

// Prefers the driver's transaction while one is open, otherwise starts an own one on first need
// and hands out the same one until EndOwnTransaction. A null return means the start failed and the
// last error is already set, so callers just give up.
isc_tr_handle *TFirebirdResult::Transaction()
{
    if (*driver_->Transaction() != 0)
        return driver_->Transaction();
    if (ownTransaction_ == 0) {
        ISC_STATUS_ARRAY status{};
        if (isc_start_transaction(status, &ownTransaction_, 1, driver_->Database(), 0, nullptr) !=
            0) {
            // A zero handle is what marks "no own transaction": the next call tries again and
            // EndOwnTransaction has nothing to end.
            ownTransaction_ = 0;
            Fail(QStringLiteral("Could not start transaction"), status);
            return nullptr;
        }
    }
    return &ownTransaction_;
}

// Returns false so that a caller can record the error and leave in one statement.
bool TFirebirdResult::Fail(const QString &what, const ISC_STATUS *status)
{
    setLastError(FirebirdClient::ErrorOf(what, status, QSqlError::StatementError));
    return false;
}

bool TFirebirdResult::RefusePrepare(const QString &what, const ISC_STATUS *status)
{
    // The error is built before Free and stored after it, because Free clears prepareError_ and
    // its commit may set an error of its own. With statement_ back at zero, a following exec
    // reports prepareError_.
    const QSqlError error = FirebirdClient::ErrorOf(what, status, QSqlError::StatementError);
    Free();
    setLastError(error);
    prepareError_ = error;
    return false;
}

// DSQL_close ends the cursor but keeps the statement prepared, so it can run again. The flag
// matters because the engine rejects closing a cursor that is not open.
void TFirebirdResult::CloseCursor()
{
    if (!cursorOpen_)
        return;
    ISC_STATUS_ARRAY status{};
    isc_dsql_free_statement(status, &statement_, DSQL_close);
    cursorOpen_ = false;
}

// Ends only the result's own transaction; the driver's is left to the driver.
void TFirebirdResult::EndOwnTransaction(bool commit)
{
    if (ownTransaction_ == 0)
        return;
    ISC_STATUS_ARRAY status{};
    if (commit && isc_commit_transaction(status, &ownTransaction_) != 0) {
        Fail(QStringLiteral("Unable to commit transaction"), status);
        commit = false;
    }
    // Also reached when the commit failed, since that leaves the transaction open. The rollback
    // writes to its own status vector, and the last error stays that of the commit.
    if (!commit) {
        ISC_STATUS_ARRAY ignored{};
        isc_rollback_transaction(ignored, &ownTransaction_);
    }
    ownTransaction_ = 0;
}

// Works from the inside out: the cursor is closed, the statement dropped, and only then the
// transaction committed. The descriptors and their buffers go together because columns_ holds raw
// pointers into buffers_. Calling it on an unprepared result does no harm, as each engine step
// checks its handle or flag.
void TFirebirdResult::Free()
{
    CloseCursor();
    if (statement_ != 0) {
        ISC_STATUS_ARRAY status{};
        isc_dsql_free_statement(status, &statement_, DSQL_drop);
        statement_ = 0;
    }
    EndOwnTransaction(true);
    pendingRow_ = false;
    rows_.clear();
    record_.reset();
    prepareError_ = QSqlError();
    buffers_.reset();
    columns_.reset();
    parameters_.reset();
    describedParameters_.clear();
    parameterStorage_.clear();
}

bool TFirebirdResult::reset(const QString &query)
{
    return prepare(query) && exec();
}

bool TFirebirdResult::savePrepare(const QString &query)
{
    // Qt turns named placeholders into positional ones; inside a block, :NAME is one of the
    // block's own variables, so the block goes to the engine as written.
    if (!isExecuteBlock(query))
        return QSqlResult::savePrepare(query);
    clear();
    setQuery(query);
    return prepare(query);
}

// Any earlier statement is released first, so one result holds at most one. After the handle is
// allocated, a failing step leaves through RefusePrepare, which means that statement_ is non-zero
// afterwards only if the whole preparation succeeded.
bool TFirebirdResult::prepare(const QString &query)
{
    Free();
    setActive(false);
    setAt(QSql::BeforeFirstRow);
    isc_tr_handle *transaction = Transaction();
    if (transaction == nullptr) {
        prepareError_ = lastError();
        return false;
    }
    ISC_STATUS_ARRAY status{};
    if (isc_dsql_allocate_statement(status, driver_->Database(), &statement_) != 0)
        return RefusePrepare(QStringLiteral("Could not allocate statement"), status);
    const QByteArray sql = query.toUtf8();
    if (isc_dsql_prepare(status, transaction, &statement_, 0, sql.constData(), SQL_DIALECT_V6,
                         nullptr) != 0)
        return RefusePrepare(QStringLiteral("Unable to prepare statement"), status);
    columns_ = FirebirdValues::DescribeColumns(statement_, status);
    if (FirebirdClient::Failed(status))
        return RefusePrepare(QStringLiteral("Unable to describe statement"), status);
    // Points each column's sqldata and sqlind at real memory, so it has to follow every new
    // description of the columns.
    buffers_ = std::make_unique<FirebirdValues::TBuffers>(*columns_);

    // The first call has room for one parameter and learns the true number in sqld. With three
    // parameters, sqld is 3 and sqln 1, so a larger descriptor is allocated and filled by a second
    // call.
    parameters_ = FirebirdValues::NewSqlda(1);
    if (isc_dsql_describe_bind(status, &statement_, SQLDA_VERSION1, parameters_.get()) == 0 &&
        parameters_->sqld > parameters_->sqln) {
        parameters_ = FirebirdValues::NewSqlda(parameters_->sqld);
        isc_dsql_describe_bind(status, &statement_, SQLDA_VERSION1, parameters_.get());
    }
    if (FirebirdClient::Failed(status))
        return RefusePrepare(QStringLiteral("Unable to describe parameters"), status);
    // Binding rewrites the type and length of a parameter to suit its value. This untouched copy
    // lets every exec start from the engine's description, so an integer parameter once bound as
    // text is still known as an integer the next time.
    describedParameters_.assign(parameters_->sqlvar, parameters_->sqlvar + parameters_->sqld);
    parameterStorage_.assign(size_t(parameters_->sqld), {});

    const char item = isc_info_sql_stmt_type;
    char info[16] = {};
    if (isc_dsql_sql_info(status, &statement_, 1, &item, sizeof info, info) != 0)
        return RefusePrepare(QStringLiteral("Unable to prepare statement"), status);
    // The reply is the item byte, a two-byte length and then the value, hence the offsets 1 and 3.
    // If the reply starts with another item the type becomes 0, which selects treats as no query.
    statementType_ =
        info[0] == item ? int(isc_vax_integer(info + 3, short(isc_vax_integer(info + 1, 2)))) : 0;
    setSelect(selects(statementType_, columns_->sqld));
    return true;
}

// Needs a prepared statement. The number of values must match exactly. The transaction is fetched
// before the loop because blobs and arrays are written to the database while binding; on failure
// the last error is set.
bool TFirebirdResult::BindParameters(ISC_STATUS *status)
{
    const QVariantList values = boundValues();
    const int count = parameters_->sqld;
    if (values.size() != count) {
        setLastError(QSqlError(QStringLiteral("Could not bind parameters"),
                               QStringLiteral("The statement takes %1 parameters, not %2")
                                   .arg(count)
                                   .arg(values.size()),
                               QSqlError::StatementError));
        return false;
    }
    isc_tr_handle *transaction = Transaction();
    if (transaction == nullptr)
        return false;
    for (int i = 0; i < count; ++i) {
        XSQLVAR &var = parameters_->sqlvar[i];
        // Undoes what the previous exec wrote into the descriptor.
        var = describedParameters_[size_t(i)];
        QString error;
        if (FirebirdValues::SetParameter(var, values[i], parameterStorage_[size_t(i)],
                                         driver_->Database(), transaction, status, error))
            continue;
        // SetParameter fills the text when it refuses the value itself; an empty text means that
        // the engine failed and the reason is in status.
        if (!error.isEmpty()) {
            setLastError(QSqlError(QStringLiteral("Could not bind parameter %1").arg(i + 1), error,
                                   QSqlError::StatementError));
            return false;
        }
        return Fail(QStringLiteral("Could not bind parameter %1").arg(i + 1), status);
    }
    return true;
}

bool TFirebirdResult::exec()
{
    // No handle means that prepare failed or never ran; the kept reason is preferred to the
    // general message.
    if (statement_ == 0) {
        setLastError(prepareError_.isValid()
                         ? prepareError_
                         : QSqlError(QStringLiteral("Unable to execute query"),
                                     QStringLiteral("No statement was prepared"),
                                     QSqlError::StatementError));
        return false;
    }
    // A statement whose cursor is still open cannot be executed again, and rows of the previous
    // run must not mix with the new ones.
    CloseCursor();
    rows_.clear();
    pendingRow_ = false;
    setActive(false);
    setAt(QSql::BeforeFirstRow);
    ISC_STATUS_ARRAY status{};
    if (!BindParameters(status))
        return false;
    isc_tr_handle *transaction = Transaction();
    if (transaction == nullptr)
        return false;
    XSQLDA *in = parameters_->sqld > 0 ? parameters_.get() : nullptr;
    // Such a statement opens no cursor: isc_dsql_execute2 writes its one row straight into the
    // column buffers, and pendingRow_ tells FetchRow that it is there.
    const bool givesOneRow = statementType_ == isc_info_sql_stmt_exec_procedure && isSelect();
    if (givesOneRow)
        isc_dsql_execute2(status, transaction, &statement_, SQLDA_VERSION1, in, columns_.get());
    else
        isc_dsql_execute(status, transaction, &statement_, SQLDA_VERSION1, in);
    if (FirebirdClient::Failed(status)) {
        Fail(QStringLiteral("Unable to execute query"), status);
        // A failed write is rolled back at once. A failed query keeps its own transaction until
        // Free or detachFromResultSet ends it.
        if (!isSelect())
            EndOwnTransaction(false);
        return false;
    }
    pendingRow_ = givesOneRow;
    cursorOpen_ = isSelect() && !givesOneRow;
    setActive(true);
    // A statement without rows is finished here, so its own transaction is committed.
    // EndOwnTransaction returns nothing, which is why a failed commit is recognised by the last
    // error.
    if (!isSelect() && ownTransaction_ != 0) {
        EndOwnTransaction(true);
        if (lastError().isValid())
            return false;
    }
    return true;
}

bool TFirebirdResult::FetchRow()
{
    // The row was delivered by exec, so it is handed out once and the second call reports the end.
    if (statementType_ == isc_info_sql_stmt_exec_procedure) {
        const bool row = pendingRow_;
        pendingRow_ = false;
        return row;
    }
    if (!cursorOpen_)
        return false;
    ISC_STATUS_ARRAY status{};
    const ISC_STATUS fetched = isc_dsql_fetch(status, &statement_, SQLDA_VERSION1, columns_.get());
    if (fetched == 0)
        return true;
    if (fetched != noMoreRows)
        Fail(QStringLiteral("Could not fetch next item"), status);
    return false;
}

QVariant TFirebirdResult::ColumnValue(int column)
{
    // Before prepare there is no descriptor; a column out of range gives an invalid QVariant.
    if (columns_ == nullptr || column < 0 || column >= columns_->sqld)
        return {};
    const XSQLVAR &var = columns_->sqlvar[column];
    // Decimals come before the null test because DecimalValue makes its own nulls, typed by the
    // precision policy.
    if (FirebirdValues::IsDecimal(var))
        return FirebirdValues::DecimalValue(var, numericalPrecisionPolicy());
    if (FirebirdValues::IsNull(var))
        return QVariant(FirebirdValues::MetaTypeOf(var), nullptr);
    // For blobs and arrays the buffer holds just an id. The contents take further calls to the
    // engine, inside a transaction.
    const bool isArray = (var.sqltype & ~1) == SQL_ARRAY;
    if (!FirebirdValues::IsBlob(var) && !isArray)
        return FirebirdValues::Value(var);
    isc_tr_handle *transaction = Transaction();
    if (transaction == nullptr)
        return {};
    ISC_STATUS_ARRAY status{};
    if (isArray) {
        QVariant elements;
        QString error;
        if (FirebirdArrays::Read(driver_->Database(), transaction, var, elements, status, error))
            return elements;
        if (error.isEmpty())
            Fail(QStringLiteral("Unable to read array"), status);
        else
            setLastError(QSqlError(QStringLiteral("Unable to read array"), error,
                                   QSqlError::StatementError));
        return {};
    }
    const QByteArray bytes =
        FirebirdValues::ReadBlob(driver_->Database(), transaction, var, status);
    if (FirebirdClient::Failed(status))
        Fail(QStringLiteral("Unable to read BLOB"), status);
    return bytes;
}

// Takes full copies, blob contents included, because the next fetch overwrites the buffers.
QVariantList TFirebirdResult::RowValues()
{
    QVariantList values;
    for (int i = 0; i < columns_->sqld; ++i)
        values << ColumnValue(i);
    return values;
}

QVariant TFirebirdResult::data(int column)
{
    // A forward-only result has a stored row only after fetchLast, and then exactly one, whatever
    // at() says. A scrolling result keeps all rows read so far, indexed by position.
    if (!rows_.empty()) {
        const QVariantList &row = isForwardOnly() ? rows_.back() : rows_[size_t(at())];
        return column >= 0 && column < row.size() ? row[column] : QVariant();
    }
    return ColumnValue(column);
}

bool TFirebirdResult::isNull(int column)
{
    if (!rows_.empty())
        return data(column).isNull();
    // With no stored rows the null indicator is enough, which avoids converting the value or
    // reading a blob.
    return columns_ != nullptr && column >= 0 && column < columns_->sqld &&
           FirebirdValues::IsNull(columns_->sqlvar[column]);
}

bool TFirebirdResult::fetch(int row)
{
    if (row < 0 || !isActive() || !isSelect())
        return false;
    // Moves by discarding rows: from before the first row, at() is -1 and fetch(2) calls FetchRow
    // three times. Going back is refused, as is any move after fetchLast has stored its row.
    if (isForwardOnly()) {
        if (row < at() || at() == QSql::AfterLastRow || !rows_.empty())
            return false;
        while (at() < row) {
            if (!FetchRow())
                return false;
            setAt(at() + 1);
        }
        return true;
    }
    // Reads just far enough: with two rows stored, fetch(4) reads three more. A row already stored
    // needs no call to the engine.
    while (qsizetype(rows_.size()) <= row) {
        if (!FetchRow())
            return false;
        rows_.push_back(RowValues());
    }
    setAt(row);
    return true;
}

bool TFirebirdResult::fetchNext()
{
    // The position before the first row is negative, so the first call asks for row 0.
    return fetch(at() < 0 ? 0 : at() + 1);
}

bool TFirebirdResult::fetchFirst()
{
    if (at() == 0)
        return true;
    // A forward-only result can reach its first row only while nothing has been read.
    return (at() == QSql::BeforeFirstRow || !isForwardOnly()) && fetch(0);
}

bool TFirebirdResult::fetchLast()
{
    if (!isActive() || !isSelect())
        return false;
    if (!isForwardOnly()) {
        while (FetchRow())
            rows_.push_back(RowValues());
        if (rows_.empty())
            return false;
        setAt(int(rows_.size()) - 1);
        return true;
    }
    // Forward only: the last row is kept, the others are passed.
    int row = at();
    QVariantList last;
    while (FetchRow()) {
        last = RowValues();
        row = row < 0 ? 0 : row + 1;
    }
    // Nothing was left to read, so the position stays as it was.
    if (last.isEmpty())
        return false;
    // Storing the row lets data find it after the buffers have moved on. The position counts every
    // row passed: from row 1 with three more rows, it becomes 4.
    rows_.assign(1, last);
    setAt(row);
    return true;
}

int TFirebirdResult::size()
{
    // Qt reads -1 as an unknown size; the number of rows is not known before they are fetched.
    return -1;
}

int TFirebirdResult::numRowsAffected()
{
    // A procedure or block counts every row it wrote, as Qt's driver does.
    const bool procedure = statementType_ == isc_info_sql_stmt_exec_procedure;
    char wanted = 0;
    switch (statementType_) {
    case isc_info_sql_stmt_select:
        wanted = isc_info_req_select_count;
        break;
    case isc_info_sql_stmt_update:
        wanted = isc_info_req_update_count;
        break;
    case isc_info_sql_stmt_delete:
        wanted = isc_info_req_delete_count;
        break;
    case isc_info_sql_stmt_insert:
        wanted = isc_info_req_insert_count;
        break;
    case isc_info_sql_stmt_exec_procedure:
        break;
    default:
        return -1;
    }
    const char item = isc_info_sql_records;
    char info[64] = {};
    ISC_STATUS_ARRAY status{};
    if (isc_dsql_sql_info(status, &statement_, 1, &item, sizeof info, info) != 0 || info[0] != item)
        return -1;
    int written = -1;
    // After the three header bytes come groups of a type byte, a two-byte length and a count,
    // closed by isc_info_end. The bound keeps the type and length within the buffer.
    for (const char *cursor = info + 3;
         cursor < info + sizeof info - 3 && *cursor != isc_info_end;) {
        const char type = *cursor++;
        const short length = short(isc_vax_integer(cursor, 2));
        cursor += 2;
        const int value = int(isc_vax_integer(cursor, length));
        cursor += length;
        if (!procedure && type == wanted)
            return value;
        // Two rows inserted and three updated give 5; rows merely selected are left out. The -1
        // start survives if no such group comes, and std::max lifts it to 0 before the first
        // addition.
        if (procedure && type != isc_info_req_select_count)
            written = std::max(written, 0) + value;
    }
    return written;
}

QSqlRecord TFirebirdResult::record() const
{
    if (!isActive() || !isSelect() || columns_ == nullptr)
        return {};
    // Building the record may query the system tables, so it is kept until Free, when the columns
    // it describes go away.
    if (record_)
        return *record_;
    QSqlRecord record;
    // The descriptor holds a decimal's storage, not its declared digits: the system tables do,
    // asked once for each table.
    std::map<QString, std::map<QString, int>> declared;
    for (int i = 0; i < columns_->sqld; ++i) {
        const XSQLVAR &var = columns_->sqlvar[i];
        QSqlField field(FirebirdValues::ColumnName(var), FirebirdValues::MetaTypeOf(var),
                        FirebirdValues::TableName(var));
        if (FirebirdValues::IsDecimal(var)) {
            const QString relation = QString::fromUtf8(var.relname, var.relname_length);
            auto table = declared.find(relation);
            if (table == declared.end())
                table =
                    declared
                        .emplace(relation, FirebirdCatalog::DeclaredPrecisions(*driver_, relation))
                        .first;
            const auto column =
                table->second.find(QString::fromUtf8(var.sqlname, var.sqlname_length));
            // A column without declared digits in the catalog gets the most its storage holds,
            // such as 9 for SQL_LONG.
            const int precision = column != table->second.end() ? column->second : 0;
            field.setLength(precision > 0 ? precision : FirebirdValues::MostDigits(var));
        } else {
            // Text is measured in characters: 80 bytes in UTF8 give 20. Other types give 0 here
            // and report their size in bytes.
            const int characters = FirebirdValues::CharacterLength(var);
            field.setLength(characters > 0 ? characters : var.sqllen);
        }
        // The engine's scale is negative for decimals: -2 means two places. The low bit of
        // sqltype, read next, says whether the column may be null.
        field.setPrecision(var.sqlscale < 0 ? -var.sqlscale : 0);
        field.setRequiredStatus((var.sqltype & 1) == 0 ? QSqlField::Required : QSqlField::Optional);
        field.setSqlType(var.sqltype & ~1);
        record.append(field);
    }
    record_ = record;
    return record;
}

// Gives up the cursor and the own transaction but keeps the statement, which can be executed again
// without a new prepare.
void TFirebirdResult::detachFromResultSet()
{
    CloseCursor();
    pendingRow_ = false;
    EndOwnTransaction(true);
}

} // namespace zel
