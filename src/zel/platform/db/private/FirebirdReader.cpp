/*
 * Takes over an executed but unread SELECT and fetches its rows through the statement handle into
 * typed columns. Open describes the columns, refuses types it cannot read this way, and moves the
 * query into a cursor, which then fetches in batches. FieldDefs gives the same descriptions while
 * leaving the query with its caller. Both raise failures through one function, which pings the
 * attachment to choose the exception.
 */
#include <zel/platform/db/private/FirebirdReader.h>

#include <zel/platform/db/DBExceptions.h>
#include <zel/platform/db/private/DriverState.h>
#include <zel/platform/db/private/FirebirdCatalog.h>
#include <zel/platform/db/private/FirebirdClient.h>
#include <zel/platform/db/private/FirebirdResult.h>
#include <zel/platform/db/private/FirebirdValues.h>

#include <QSqlDriver>
#include <QSqlQuery>
#include <QSqlResult>
#include <map>

namespace zel {

namespace {

// What isc_dsql_fetch returns after the last row; any other value except 0 is a failure.
constexpr int noMoreRows = 100;

[[noreturn]] void failRead(const QSqlQuery &query, const ISC_STATUS *status)
{
    const QString what = QStringLiteral("Cannot read the query");
    // The text is taken before the ping, whose own status says nothing of why the read failed.
    const QString reason = FirebirdClient::StatusText(status);
    if (!FirebirdClient::LinkFailure(query.driver()).isEmpty())
        throw EConnectionLost(what, reason);
    throw EDatabaseError(what + QStringLiteral(": ") + reason);
}

class TFirebirdCursor : public TRecordCursor
{
public:
    // sqlda_ is declared before buffers_ and so is filled first; the buffers are built from it.
    // Swapping the two members would build them from an empty pointer.
    TFirebirdCursor(std::vector<TFieldDef> defs, QSqlQuery query, isc_stmt_handle statement,
                    FirebirdValues::TSqlda sqlda)
        : TRecordCursor(std::move(defs))
        , query_(std::move(query))
        , statement_(statement)
        , sqlda_(std::move(sqlda))
        , buffers_(*sqlda_)
    {}

protected:
    qsizetype ReadRows(TRecordStore &records, qsizetype count) override
    {
        ISC_STATUS_ARRAY status{};
        const int columns = sqlda_->sqld;
        qsizetype read = 0;
        ISC_STATUS fetched = 0;
        // The count is tested before the fetch, so a row beyond the batch is not fetched and lost.
        // A negative count is never reached and reads to the end.
        for (; read != count &&
               (fetched = isc_dsql_fetch(status, &statement_, SQLDA_VERSION1, sqlda_.get())) == 0;
             ++read)
            for (int i = 0; i < columns; ++i)
                FirebirdValues::AppendValue(records.Column(i), sqlda_->sqlvar[i]);
        // A full batch does not look for the end. With 3 rows and a count of 2, the first call
        // returns 2, and the second returns 1 and marks the end; with exactly 2 rows, the second
        // call returns 0.
        if (read == count)
            return read;
        // Set before the failure is raised too, so a cursor whose fetch failed also counts as at
        // its end.
        SetAtEnd();
        if (fetched != noMoreRows)
            failRead(query_, status);
        return read;
    }

    // Freeing the query closes the statement through the driver.
    void Release() override { query_ = QSqlQuery(); }

private:
    QSqlQuery query_;
    // A copy of the handle; the statement belongs to query_, so it is valid just as long as that
    // query is kept.
    isc_stmt_handle statement_;
    FirebirdValues::TSqlda sqlda_;
    FirebirdValues::TBuffers buffers_;
};

// The declared precision of the decimals of relation, asked of the catalog once per table while
// the connection lasts.
int declaredPrecision(const QSqlQuery &query, const XSQLVAR &var)
{
    using TPrecisions = std::map<QString, std::map<QString, int>>;
    const QString relation = FirebirdValues::TableName(var);
    // An expression has no table to look up; 0 makes describe fall back on the digits the type can
    // hold.
    if (relation.isEmpty())
        return 0;
    // The map is kept with the driver, so later queries on the connection share it. A table
    // without decimals is stored as an empty map and is not asked for again.
    TPrecisions &known =
        DriverState<TPrecisions>(const_cast<QSqlDriver *>(query.driver()), "zelDecimalPrecisions");
    auto table = known.find(relation);
    if (table == known.end())
        table =
            known.emplace(relation, FirebirdCatalog::DeclaredPrecisions(*query.driver(), relation))
                .first;
    // Looked up by the column's own name, not its alias, as the catalog lists it. The length is
    // passed because the text need not end in a zero.
    const auto column = table->second.find(QString::fromUtf8(var.sqlname, var.sqlname_length));
    return column != table->second.end() ? column->second : 0;
}

std::vector<TFieldDef> describe(const QSqlQuery &query, const FirebirdValues::TSqlda &sqlda)
{
    std::vector<TFieldDef> defs;
    for (int i = 0; i < sqlda->sqld; ++i) {
        const XSQLVAR &var = sqlda->sqlvar[i];
        TFieldDef &def =
            defs.emplace_back(FirebirdValues::ColumnName(var), FirebirdValues::FieldTypeOf(var),
                              FirebirdValues::CharacterLength(var), FirebirdValues::TableName(var));
        if (FirebirdValues::IsDecimal(var)) {
            const int precision = declaredPrecision(query, var);
            // The engine gives the scale as a negative power of ten: a column declared
            // NUMERIC(10,2) has sqlscale -2 and becomes 10 digits with 2 decimals. Without a
            // declared precision, the most digits of its storage type are used.
            def.SetDecimals(precision > 0 ? precision : FirebirdValues::MostDigits(var),
                            -var.sqlscale);
        }
    }
    return defs;
}

const TFirebirdResult *unreadResult(const QSqlQuery &query)
{
    // Null for a result of another driver, so callers need not ask which driver the query uses.
    const auto *result = dynamic_cast<const TFirebirdResult *>(query.result());
    return result != nullptr && result->CursorUnread() ? result : nullptr;
}

isc_stmt_handle statementOf(const TFirebirdResult &result)
{
    // The local variant keeps the data alive while the handle is copied out of it.
    const QVariant handle = result.handle();
    return *static_cast<const isc_stmt_handle *>(handle.constData());
}

} // namespace

TRecordCursorPtr FirebirdReader::Open(QSqlQuery &query)
{
    const TFirebirdResult *result = unreadResult(query);
    if (result == nullptr)
        return nullptr;
    const isc_stmt_handle statement = statementOf(*result);

    ISC_STATUS_ARRAY status{};
    FirebirdValues::TSqlda sqlda = FirebirdValues::DescribeColumns(statement, status);
    if (FirebirdClient::Failed(status))
        failRead(query, status);
    for (int i = 0; i < sqlda->sqld; ++i) {
        const TFieldType type = FirebirdValues::FieldTypeOf(sqlda->sqlvar[i]);
        // Decided before the query is moved, so the caller can still read it value by value.
        if (type == ftUnknown || type == ftBlob || type == ftMemo)
            return nullptr;
    }
    // Built before the move below, since describe needs the query's driver for the declared
    // precisions.
    std::vector<TFieldDef> defs = describe(query, sqlda);
    return TRecordCursorPtr(
        new TFirebirdCursor(std::move(defs), std::move(query), statement, std::move(sqlda)));
}

std::vector<TFieldDef> FirebirdReader::FieldDefs(const QSqlQuery &query)
{
    const TFirebirdResult *result = unreadResult(query);
    if (result == nullptr)
        return {};
    ISC_STATUS_ARRAY status{};
    const FirebirdValues::TSqlda sqlda =
        FirebirdValues::DescribeColumns(statementOf(*result), status);
    if (FirebirdClient::Failed(status))
        failRead(query, status);
    // Blobs and memos pass here, unlike in Open; one column of unknown type empties the whole
    // list.
    for (int i = 0; i < sqlda->sqld; ++i)
        if (FirebirdValues::FieldTypeOf(sqlda->sqlvar[i]) == ftUnknown)
            return {};
    return describe(query, sqlda);
}

} // namespace zel
