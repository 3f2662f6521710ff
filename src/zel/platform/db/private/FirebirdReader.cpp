#include <zel/platform/db/private/FirebirdReader.h>

#include <zel/platform/db/DBExceptions.h>
#include <zel/platform/db/private/FirebirdClient.h>

#include <QSqlDriver>
#include <QSqlQuery>
#include <QSqlResult>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace zel {

namespace {

constexpr qint64 msecsPerDay = 86400000;
// Firebird counts days from 17 November 1858, the Julian day 2400001.
constexpr qint64 firebirdDayZero = 2400001;
constexpr int sqldaVersion = SQLDA_VERSION1;
constexpr int noMoreRows = 100;

// Character sets whose text may be copied as it comes: the connection's UTF8, and the older
// UNICODE_FSS, a subset of it. NONE and OCTETS hold bytes that need not be UTF-8.
constexpr int charsetUnicodeFss = 3;
constexpr int charsetUtf8 = 4;

struct TFreeSqlda
{
    void operator()(XSQLDA *sqlda) const { std::free(sqlda); }
};
using TSqlda = std::unique_ptr<XSQLDA, TFreeSqlda>;

TSqlda describe(isc_stmt_handle statement, int columns, ISC_STATUS *status)
{
    TSqlda sqlda(static_cast<XSQLDA *>(std::calloc(1, XSQLDA_LENGTH(columns))));
    if (!sqlda)
        throw std::bad_alloc();
    sqlda->version = sqldaVersion;
    sqlda->sqln = short(columns);
    isc_dsql_describe(status, &statement, sqldaVersion, sqlda.get());
    return sqlda;
}

int bytesPerCharacter(const XSQLVAR &var)
{
    return (var.sqlsubtype & 0xff) == charsetUtf8 ? 4 : 3;
}

bool isText(int type)
{
    return type == SQL_VARYING || type == SQL_TEXT;
}

// The field type that Qt's driver gives the column too, or ftUnknown for a column left to it.
TFieldType fieldTypeOf(const XSQLVAR &var)
{
    const int type = var.sqltype & ~1;
    if (isText(type)) {
        const int charset = var.sqlsubtype & 0xff;
        return charset == charsetUtf8 || charset == charsetUnicodeFss ? ftString : ftUnknown;
    }
    switch (type) {
    case SQL_SHORT:
    case SQL_LONG:
        return var.sqlscale < 0 ? ftFloat : ftInteger;
    case SQL_INT64:
        return var.sqlscale < 0 ? ftFloat : ftLargeint;
    case SQL_FLOAT:
    case SQL_DOUBLE:
        return ftFloat;
    case SQL_TYPE_DATE:
        return ftDate;
    case SQL_TYPE_TIME:
        return ftTime;
    case SQL_TIMESTAMP:
        return ftDateTime;
    case SQL_BOOLEAN:
        return ftBoolean;
    default:
        return ftUnknown;
    }
}

// Where each column's value and null flag land at every fetch: one buffer, each value aligned.
class TRowBuffer
{
public:
    explicit TRowBuffer(XSQLDA &sqlda)
        : indicators_(size_t(sqlda.sqld))
    {
        std::vector<size_t> offsets;
        size_t size = 0;
        for (int i = 0; i < sqlda.sqld; ++i) {
            const XSQLVAR &var = sqlda.sqlvar[i];
            offsets.push_back(size);
            const size_t length =
                size_t(var.sqllen) + ((var.sqltype & ~1) == SQL_VARYING ? sizeof(short) : 0);
            size += (length + 7) & ~size_t(7);
        }
        bytes_.resize(size);
        for (int i = 0; i < sqlda.sqld; ++i) {
            sqlda.sqlvar[i].sqldata = bytes_.data() + offsets[size_t(i)];
            sqlda.sqlvar[i].sqlind = &indicators_[size_t(i)];
        }
    }

private:
    std::vector<char> bytes_;
    std::vector<short> indicators_;
};

template <typename T> T valueAt(const char *data)
{
    T value;
    std::memcpy(&value, data, sizeof value);
    return value;
}

double scaled(qint64 value, int scale)
{
    double divisor = 1;
    for (int i = scale; i < 0; ++i)
        divisor *= 10;
    return double(value) / divisor;
}

void appendInteger(TColumn &column, const XSQLVAR &var, qint64 value)
{
    if (var.sqlscale < 0)
        column.AppendFloat(scaled(value, var.sqlscale));
    else
        column.AppendInteger(value);
}

// A CHAR column comes padded with spaces to the bytes of its longest possible value; it keeps
// the padding up to its length in characters.
QByteArrayView fixedText(const XSQLVAR &var)
{
    const qsizetype characters = var.sqllen / bytesPerCharacter(var);
    const char *data = var.sqldata;
    qsizetype end = var.sqllen;
    while (end > 0 && data[end - 1] == ' ')
        --end;
    qsizetype counted = 0;
    for (qsizetype i = 0; i < end; ++i)
        if ((data[i] & 0xc0) != 0x80)
            ++counted;
    qsizetype padding = std::max<qsizetype>(0, characters - counted);
    return QByteArrayView(data, std::min<qsizetype>(var.sqllen, end + padding));
}

void appendValue(TColumn &column, const XSQLVAR &var)
{
    if ((var.sqltype & 1) != 0 && *var.sqlind < 0) {
        column.AppendNull();
        return;
    }
    const char *data = var.sqldata;
    switch (var.sqltype & ~1) {
    case SQL_VARYING:
        column.AppendBytes(QByteArrayView(data + sizeof(short), valueAt<short>(data)));
        return;
    case SQL_TEXT:
        column.AppendBytes(fixedText(var));
        return;
    case SQL_SHORT:
        appendInteger(column, var, valueAt<short>(data));
        return;
    case SQL_LONG:
        appendInteger(column, var, valueAt<ISC_LONG>(data));
        return;
    case SQL_INT64:
        appendInteger(column, var, valueAt<ISC_INT64>(data));
        return;
    case SQL_FLOAT:
        column.AppendFloat(double(valueAt<float>(data)));
        return;
    case SQL_DOUBLE:
        column.AppendFloat(valueAt<double>(data));
        return;
    case SQL_TYPE_DATE:
        column.AppendInteger(valueAt<ISC_DATE>(data) + firebirdDayZero);
        return;
    case SQL_TYPE_TIME:
        column.AppendInteger(valueAt<ISC_TIME>(data) / 10);
        return;
    case SQL_TIMESTAMP: {
        const auto stamp = valueAt<ISC_TIMESTAMP>(data);
        column.AppendInteger((stamp.timestamp_date + firebirdDayZero) * msecsPerDay +
                             stamp.timestamp_time / 10);
        return;
    }
    case SQL_BOOLEAN:
        column.AppendInteger(*data != 0 ? 1 : 0);
        return;
    }
}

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
    if (query.driver() == nullptr || query.driver()->dbmsType() != QSqlDriver::Interbase ||
        !query.isActive() || !query.isSelect() || query.at() != QSql::BeforeFirstRow)
        return std::nullopt;
    const QVariant handle = query.result()->handle();
    if (handle.metaType() != QMetaType::fromType<isc_stmt_handle>())
        return std::nullopt;
    const isc_stmt_handle statement = *static_cast<const isc_stmt_handle *>(handle.constData());

    ISC_STATUS_ARRAY status{};
    TSqlda sqlda = describe(statement, 1, status);
    if (!FirebirdClient::Failed(status) && sqlda->sqld > sqlda->sqln)
        sqlda = describe(statement, sqlda->sqld, status);
    if (FirebirdClient::Failed(status))
        failRead(query, status);

    const int columns = sqlda->sqld;
    TDataPacket packet;
    for (int i = 0; i < columns; ++i) {
        const XSQLVAR &var = sqlda->sqlvar[i];
        const TFieldType type = fieldTypeOf(var);
        if (type == ftUnknown)
            return std::nullopt;
        const int size = type == ftString ? var.sqllen / bytesPerCharacter(var) : 0;
        packet.FieldDefs.emplace_back(
            QString::fromUtf8(var.aliasname, var.aliasname_length).trimmed(), type, size,
            QString::fromUtf8(var.relname, var.relname_length).trimmed());
    }
    packet.Records = TRecordStore(packet.FieldDefs);

    const TRowBuffer buffer(*sqlda);
    isc_stmt_handle cursor = statement;
    ISC_STATUS fetched = 0;
    while ((fetched = isc_dsql_fetch(status, &cursor, sqldaVersion, sqlda.get())) == 0)
        for (int i = 0; i < columns; ++i)
            appendValue(packet.Records.Column(i), sqlda->sqlvar[i]);
    if (fetched != noMoreRows)
        failRead(query, status);
    return packet;
}

} // namespace zel
