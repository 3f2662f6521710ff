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

} // namespace

std::optional<TDataPacket> FirebirdReader::Read(QSqlQuery &query)
{
    const auto *result = dynamic_cast<const TFirebirdResult *>(query.result());
    if (result == nullptr || !result->CursorUnread())
        return std::nullopt;
    const QVariant handle = result->handle();
    isc_stmt_handle statement = *static_cast<const isc_stmt_handle *>(handle.constData());

    ISC_STATUS_ARRAY status{};
    const FirebirdValues::TSqlda sqlda = FirebirdValues::DescribeColumns(statement, status);
    if (FirebirdClient::Failed(status))
        failRead(query, status);

    const int columns = sqlda->sqld;
    TDataPacket packet;
    for (int i = 0; i < columns; ++i) {
        const XSQLVAR &var = sqlda->sqlvar[i];
        const TFieldType type = FirebirdValues::FieldTypeOf(var);
        if (type == ftUnknown || type == ftBlob)
            return std::nullopt;
        packet.FieldDefs.emplace_back(FirebirdValues::ColumnName(var), type,
                                      FirebirdValues::CharacterLength(var),
                                      FirebirdValues::TableName(var));
    }
    packet.Records = TRecordStore(packet.FieldDefs);

    const FirebirdValues::TBuffers buffers(*sqlda);
    ISC_STATUS fetched = 0;
    while ((fetched = isc_dsql_fetch(status, &statement, SQLDA_VERSION1, sqlda.get())) == 0)
        for (int i = 0; i < columns; ++i)
            FirebirdValues::AppendValue(packet.Records.Column(i), sqlda->sqlvar[i]);
    if (fetched != noMoreRows)
        failRead(query, status);
    return packet;
}

} // namespace zel
