#include <zel/platform/db/private/FirebirdReader.h>

#include <zel/platform/db/DBExceptions.h>
#include <zel/platform/db/private/FirebirdClient.h>
#include <zel/platform/db/private/FirebirdResult.h>
#include <zel/platform/db/private/FirebirdValues.h>

#include <QSqlDriver>
#include <QSqlQuery>
#include <QSqlResult>

namespace zel {

namespace {

constexpr int noMoreRows = 100;

[[noreturn]] void failRead(const QSqlQuery &query, const ISC_STATUS *status)
{
    const QString what = QStringLiteral("Cannot read the query");
    const QString reason = FirebirdClient::StatusText(status);
    if (!FirebirdClient::LinkFailure(query.driver()).isEmpty())
        throw EConnectionLost(what, reason);
    throw EDatabaseError(what + QStringLiteral(": ") + reason);
}

class TFirebirdCursor : public TRecordCursor
{
public:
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
        for (; read != count &&
               (fetched = isc_dsql_fetch(status, &statement_, SQLDA_VERSION1, sqlda_.get())) == 0;
             ++read)
            for (int i = 0; i < columns; ++i)
                FirebirdValues::AppendValue(records.Column(i), sqlda_->sqlvar[i]);
        if (read == count)
            return read;
        SetAtEnd();
        if (fetched != noMoreRows)
            failRead(query_, status);
        return read;
    }

    // Freeing the query closes the statement through the driver.
    void Release() override { query_ = QSqlQuery(); }

private:
    QSqlQuery query_;
    isc_stmt_handle statement_;
    FirebirdValues::TSqlda sqlda_;
    FirebirdValues::TBuffers buffers_;
};

} // namespace

TRecordCursorPtr FirebirdReader::Open(QSqlQuery &query)
{
    const auto *result = dynamic_cast<const TFirebirdResult *>(query.result());
    if (result == nullptr || !result->CursorUnread())
        return nullptr;
    const QVariant handle = result->handle();
    const isc_stmt_handle statement = *static_cast<const isc_stmt_handle *>(handle.constData());

    ISC_STATUS_ARRAY status{};
    FirebirdValues::TSqlda sqlda = FirebirdValues::DescribeColumns(statement, status);
    if (FirebirdClient::Failed(status))
        failRead(query, status);

    std::vector<TFieldDef> defs;
    for (int i = 0; i < sqlda->sqld; ++i) {
        const XSQLVAR &var = sqlda->sqlvar[i];
        const TFieldType type = FirebirdValues::FieldTypeOf(var);
        if (type == ftUnknown || type == ftBlob)
            return nullptr;
        defs.emplace_back(FirebirdValues::ColumnName(var), type,
                          FirebirdValues::CharacterLength(var), FirebirdValues::TableName(var));
    }
    return TRecordCursorPtr(
        new TFirebirdCursor(std::move(defs), std::move(query), statement, std::move(sqlda)));
}

} // namespace zel
