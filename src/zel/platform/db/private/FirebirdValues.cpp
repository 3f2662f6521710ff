/*
 * Converts between Firebird's XSQLVAR descriptors and Qt values in both directions. For output, a
 * descriptor is allocated and described, TBuffers gives it memory, and after a fetch Value,
 * DecimalValue or AppendValue reads the row from there. For input, SetParameter stores a value in
 * the caller's storage and rewrites the descriptor to match it. Blobs and arrays travel as ids, so
 * their contents need a database and a transaction. Descriptors hold raw pointers, so the buffers
 * and storage behind them must outlive their use by the engine.
 */
#include <zel/platform/db/private/FirebirdValues.h>

#include <zel/platform/db/FieldValue.h>
#include <zel/platform/db/TColumn.h>
#include <zel/platform/db/private/FirebirdArrays.h>
#include <zel/platform/db/private/SqlNull.h>

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <cstdlib>
#include <cstring>

namespace zel::FirebirdValues {

namespace {

constexpr qint64 msecsPerDay = 86400000;
// Firebird counts days from 17 November 1858, the Julian day 2400001.
constexpr qint64 firebirdDayZero = 2400001;
constexpr int sqldaVersion = SQLDA_VERSION1;
// The client API takes segment lengths as unsigned short, so a segment has to stay below 65536
// bytes.
constexpr unsigned short blobSegment = 32768;

// The character sets that text columns come in: the connection's UTF8 (or the older UNICODE_FSS,
// a subset of it), OCTETS for bytes, and NONE, whose bytes are read as UTF-8 as Qt does.
constexpr int charsetOctets = 1;
constexpr short textBlob = 1;
constexpr int charsetUnicodeFss = 3;
constexpr int charsetUtf8 = 4;

// The low bit of sqltype only says that the value may be null. SQL_VARYING is 448 and arrives as
// 449 when nullable; clearing the bit makes both compare equal.
int typeOf(const XSQLVAR &var)
{
    return var.sqltype & ~1;
}

// For text the low byte of sqlsubtype is the character set, so the rest is masked off. The result
// is the room reserved for each character, not the bytes a given character uses.
int bytesPerCharacter(const XSQLVAR &var)
{
    switch (var.sqlsubtype & 0xff) {
    case charsetUtf8:
        return 4;
    case charsetUnicodeFss:
        return 3;
    default:
        return 1;
    }
}

bool isOctets(const XSQLVAR &var)
{
    return (var.sqlsubtype & 0xff) == charsetOctets;
}

// Copies instead of casting the pointer, as the bytes need not be aligned for T: the text of a
// varying column, for one, starts two bytes in.
template <typename T> T valueAt(const char *data)
{
    T value;
    std::memcpy(&value, data, sizeof value);
    return value;
}

// Describes the parameter by the type of the value rather than that of the column and leaves the
// conversion to the engine. It does not set sqldata; SetParameter does so once the storage has its
// final size.
template <typename T> void store(std::vector<char> &storage, XSQLVAR &var, short type, T value)
{
    storage.resize(sizeof value);
    std::memcpy(storage.data(), &value, sizeof value);
    var.sqltype = short(type | 1);
    var.sqlscale = 0;
    var.sqlsubtype = 0;
    var.sqllen = short(sizeof value);
}

double scaled(qint64 value, int scale)
{
    // Builds the power of ten first and divides once, so rounding happens a single time: 12345
    // with scale -2 becomes 123.45. A scale of zero leaves the value as it is.
    double divisor = 1;
    for (int i = scale; i < 0; ++i)
        divisor *= 10;
    return double(value) / divisor;
}

// A CHAR column comes padded with spaces to the bytes of its longest possible value; it keeps
// the padding up to its length in characters.
QByteArrayView fixedText(const XSQLVAR &var)
{
    const qsizetype characters = CharacterLength(var);
    const char *data = var.sqldata;
    qsizetype end = var.sqllen;
    while (end > 0 && data[end - 1] == ' ')
        --end;
    // Counts characters by skipping UTF-8 continuation bytes, those of the form 10xxxxxx. A
    // five-character UTF8 column takes 20 bytes; holding "é" it has 2 bytes of text and 1
    // character, so 4 spaces are kept and the view is 6 bytes long.
    qsizetype counted = 0;
    for (qsizetype i = 0; i < end; ++i)
        if ((data[i] & 0xc0) != 0x80)
            ++counted;
    const qsizetype padding = std::max<qsizetype>(0, characters - counted);
    // The cap keeps the view inside the column. With one byte per character the sum reaches at
    // least sqllen, so OCTETS data comes back whole, with trailing bytes that happen to equal a
    // space.
    return QByteArrayView(data, std::min<qsizetype>(var.sqllen, end + padding));
}

// The result is a view into the row buffer and holds only until the next fetch. A varying column
// starts with a two-byte length, followed by the text.
QByteArrayView text(const XSQLVAR &var)
{
    if (typeOf(var) == SQL_VARYING)
        return QByteArrayView(var.sqldata + sizeof(short), valueAt<short>(var.sqldata));
    return fixedText(var);
}

// Meant for the three integer types only: whatever is not SQL_SHORT or SQL_LONG is read as eight
// bytes.
qint64 integer(const XSQLVAR &var)
{
    switch (typeOf(var)) {
    case SQL_SHORT:
        return valueAt<short>(var.sqldata);
    case SQL_LONG:
        return valueAt<ISC_LONG>(var.sqldata);
    default:
        return valueAt<ISC_INT64>(var.sqldata);
    }
}

qint64 days(ISC_DATE date)
{
    return date + firebirdDayZero;
}

// ISC_TIME counts ten-thousandths of a second, so 12345 becomes 1234 ms and the last digit is
// dropped.
qint64 msecs(ISC_TIME time)
{
    return time / 10;
}

// Creates a blob, which sets id, and fills it in pieces: 100000 bytes go as three segments of
// 32768 and one of 1696. Empty input makes an empty blob.
bool writeBlob(QByteArrayView bytes, isc_db_handle *database, isc_tr_handle *transaction,
               ISC_QUAD &id, ISC_STATUS *status)
{
    isc_blob_handle blob = 0;
    if (isc_create_blob2(status, database, transaction, &blob, &id, 0, nullptr) != 0)
        return false;
    for (qsizetype done = 0; done < bytes.size();) {
        const auto length =
            static_cast<unsigned short>(std::min<qsizetype>(blobSegment, bytes.size() - done));
        if (isc_put_segment(status, &blob, length, bytes.data() + done) != 0) {
            // The half-written blob is given up with a separate status vector, so that status
            // still tells why the write failed.
            ISC_STATUS_ARRAY ignored{};
            isc_cancel_blob(ignored, &blob);
            return false;
        }
        done += length;
    }
    return isc_close_blob(status, &blob) == 0;
}

} // namespace

void TFreeSqlda::operator()(XSQLDA *sqlda) const
{
    // Matches the calloc in NewSqlda; delete would be wrong for this memory.
    std::free(sqlda);
}

// Allocates room for the given number of columns, one at the least, all zeroed so that unset
// pointers are null. sqln is the capacity offered to the engine, and sqld is where the engine
// reports how many entries it needs.
TSqlda NewSqlda(int columns)
{
    columns = std::max(columns, 1);
    TSqlda sqlda(static_cast<XSQLDA *>(std::calloc(1, XSQLDA_LENGTH(columns))));
    if (!sqlda)
        throw std::bad_alloc();
    sqlda->version = sqldaVersion;
    sqlda->sqln = short(columns);
    return sqlda;
}

TSqlda DescribeColumns(isc_stmt_handle statement, ISC_STATUS *status)
{
    // One entry is enough to learn the real number; if there are more, a second call fills a
    // descriptor of the right size. The result is non-null even on failure, so the caller has to
    // look at status.
    TSqlda sqlda = NewSqlda(1);
    if (isc_dsql_describe(status, &statement, sqldaVersion, sqlda.get()) == 0 &&
        sqlda->sqld > sqlda->sqln) {
        sqlda = NewSqlda(sqlda->sqld);
        isc_dsql_describe(status, &statement, sqldaVersion, sqlda.get());
    }
    return sqlda;
}

TBuffers::TBuffers(XSQLDA &sqlda)
    : indicators_(size_t(std::max<short>(sqlda.sqld, 0)))
{
    // All offsets are worked out before the memory is allocated, because growing bytes_ later
    // would move it and leave earlier sqldata pointers dangling.
    std::vector<size_t> offsets;
    size_t size = 0;
    for (int i = 0; i < sqlda.sqld; ++i) {
        const XSQLVAR &var = sqlda.sqlvar[i];
        offsets.push_back(size);
        // sqllen leaves out the length prefix of a varying column. Sizes are rounded up to a
        // multiple of 8 to keep each column aligned: a varying column of 10 bytes needs 12 and
        // gets 16.
        const size_t length = size_t(var.sqllen) + (typeOf(var) == SQL_VARYING ? sizeof(short) : 0);
        size += (length + 7) & ~size_t(7);
    }
    bytes_.resize(std::max<size_t>(size, 1));
    for (int i = 0; i < sqlda.sqld; ++i) {
        sqlda.sqlvar[i].sqldata = bytes_.data() + offsets[size_t(i)];
        sqlda.sqlvar[i].sqlind = &indicators_[size_t(i)];
    }
}

QDate DateOf(ISC_DATE date)
{
    return QDate::fromJulianDay(days(date));
}

QTime TimeOf(ISC_TIME time)
{
    return QTime::fromMSecsSinceStartOfDay(int(msecs(time)));
}

QDateTime DateTimeOf(const ISC_TIMESTAMP &stamp)
{
    return QDateTime(DateOf(stamp.timestamp_date), TimeOf(stamp.timestamp_time));
}

ISC_DATE IscDate(const QDate &date)
{
    return ISC_DATE(date.toJulianDay() - firebirdDayZero);
}

// Milliseconds become ten-thousandths of a second: 01:00 is 3600000 ms and gives 36000000.
ISC_TIME IscTime(const QTime &time)
{
    return ISC_TIME(time.msecsSinceStartOfDay() * 10);
}

// Takes date and time as the QDateTime shows them, without converting between time zones.
ISC_TIMESTAMP IscTimestamp(const QDateTime &dateTime)
{
    return {IscDate(dateTime.date()), IscTime(dateTime.time())};
}

bool IsBlob(const XSQLVAR &var)
{
    return typeOf(var) == SQL_BLOB;
}

bool IsNull(const XSQLVAR &var)
{
    // The indicator is read only if the column is nullable; for others it carries no meaning.
    return (var.sqltype & 1) != 0 && *var.sqlind < 0;
}

// A negative scale turns any of the integer types into a decimal. OCTETS columns hold bytes, not
// text, and so count as blobs.
TFieldType FieldTypeOf(const XSQLVAR &var)
{
    switch (typeOf(var)) {
    case SQL_VARYING:
    case SQL_TEXT:
        return isOctets(var) ? ftBlob : ftString;
    case SQL_SHORT:
        return var.sqlscale < 0 ? ftBCD : ftSmallint;
    case SQL_LONG:
        return var.sqlscale < 0 ? ftBCD : ftInteger;
    case SQL_INT64:
        return var.sqlscale < 0 ? ftBCD : ftLargeint;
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
    case SQL_BLOB:
        return var.sqlsubtype == textBlob ? ftMemo : ftBlob;
    default:
        return ftUnknown;
    }
}

QMetaType MetaTypeOf(const XSQLVAR &var)
{
    // Arrays have to be caught first, since FieldTypeOf does not know them and returns ftUnknown.
    if (typeOf(var) == SQL_ARRAY)
        return QMetaType::fromType<QVariantList>();
    // The driver hands out the bytes of every blob, text ones too.
    if (IsBlob(var))
        return QMetaType::fromType<QByteArray>();
    switch (BaseFieldType(FieldTypeOf(var))) {
    case ftString:
        return QMetaType::fromType<QString>();
    case ftInteger:
        return QMetaType::fromType<int>();
    case ftLargeint:
        return QMetaType::fromType<qlonglong>();
    case ftFloat:
        return QMetaType::fromType<double>();
    case ftDate:
        return QMetaType::fromType<QDate>();
    case ftTime:
        return QMetaType::fromType<QTime>();
    case ftDateTime:
        return QMetaType::fromType<QDateTime>();
    case ftBoolean:
        return QMetaType::fromType<bool>();
    default:
        return QMetaType::fromType<QByteArray>();
    }
}

// Zero means that the column is not text; the result's record then falls back to the size in
// bytes.
int CharacterLength(const XSQLVAR &var)
{
    const int type = typeOf(var);
    return type == SQL_VARYING || type == SQL_TEXT ? var.sqllen / bytesPerCharacter(var) : 0;
}

// The number of digits each width can hold in full: 9999 fits in 16 bits but 99999 does not, and
// the same reasoning gives 9 and 18 for 32 and 64 bits.
int MostDigits(const XSQLVAR &var)
{
    switch (typeOf(var)) {
    case SQL_SHORT:
        return 4;
    case SQL_LONG:
        return 9;
    case SQL_INT64:
        return 18;
    default:
        return 0;
    }
}

QString ColumnName(const XSQLVAR &var)
{
    return QString::fromUtf8(var.aliasname, var.aliasname_length).trimmed();
}

QString TableName(const XSQLVAR &var)
{
    return QString::fromUtf8(var.relname, var.relname_length).trimmed();
}

// Blobs and arrays end in the default branch with an invalid QVariant, because the buffer has only
// their id. Scaled integers become doubles here; DecimalValue is the way to keep every digit.
QVariant Value(const XSQLVAR &var)
{
    if (IsNull(var))
        return {};
    const char *data = var.sqldata;
    switch (typeOf(var)) {
    case SQL_VARYING:
    case SQL_TEXT: {
        const QByteArrayView bytes = text(var);
        if (isOctets(var))
            return bytes.toByteArray();
        return QString::fromUtf8(bytes.data(), bytes.size());
    }
    case SQL_SHORT:
    case SQL_LONG:
        if (var.sqlscale < 0)
            return scaled(integer(var), var.sqlscale);
        return int(integer(var));
    case SQL_INT64:
        if (var.sqlscale < 0)
            return scaled(integer(var), var.sqlscale);
        return integer(var);
    case SQL_FLOAT:
        return double(valueAt<float>(data));
    case SQL_DOUBLE:
        return valueAt<double>(data);
    case SQL_TYPE_DATE:
        return DateOf(valueAt<ISC_DATE>(data));
    case SQL_TYPE_TIME:
        return TimeOf(valueAt<ISC_TIME>(data));
    case SQL_TIMESTAMP:
        return DateTimeOf(valueAt<ISC_TIMESTAMP>(data));
    case SQL_BOOLEAN:
        return *data != 0;
    default:
        return {};
    }
}

bool IsDecimal(const XSQLVAR &var)
{
    const int type = typeOf(var);
    return var.sqlscale < 0 && (type == SQL_SHORT || type == SQL_LONG || type == SQL_INT64);
}

// Covers null as well, with a QVariant typed like the value the policy would give. Call it only
// when IsDecimal holds, as it reads the buffer as an integer.
QVariant DecimalValue(const XSQLVAR &var, QSql::NumericalPrecisionPolicy policy)
{
    const bool null = IsNull(var);
    const qint64 value = null ? 0 : integer(var);
    const int decimals = -var.sqlscale;
    qint64 unit = 1;
    for (int i = 0; i < decimals; ++i)
        unit *= 10;
    switch (policy) {
    // Integer division drops the decimals towards zero: with scale -2, 12345 gives 123 and -199
    // gives -1.
    case QSql::LowPrecisionInt32:
        return null ? QVariant(QMetaType::fromType<int>()) : QVariant(int(value / unit));
    case QSql::LowPrecisionInt64:
        return null ? QVariant(QMetaType::fromType<qlonglong>())
                    : QVariant(qlonglong(value / unit));
    case QSql::HighPrecision: {
        if (null)
            return QVariant(QMetaType::fromType<QString>());
        // The sign is removed in unsigned arithmetic, because the smallest 64-bit number has no
        // positive counterpart and negating it as signed would overflow.
        const quint64 magnitude = value < 0 ? 0 - quint64(value) : quint64(value);
        QString digits = QString::number(magnitude);
        // Zeros are added until one digit stands before the point: 5 with scale -2 becomes "005"
        // and then "0.05".
        if (digits.size() <= decimals)
            digits.prepend(QString(decimals - digits.size() + 1, u'0'));
        digits.insert(digits.size() - decimals, u'.');
        return value < 0 ? digits.prepend(u'-') : digits;
    }
    default:
        return null ? QVariant(QMetaType::fromType<double>())
                    : QVariant(scaled(value, var.sqlscale));
    }
}

// Adds exactly one entry to the column for each call, null or not, so columns filled row by row
// stay the same length. Dates go in as Julian days, times as milliseconds since midnight.
void AppendValue(TColumn &column, const XSQLVAR &var)
{
    if (IsNull(var)) {
        column.AppendNull();
        return;
    }
    const char *data = var.sqldata;
    switch (typeOf(var)) {
    case SQL_VARYING:
    case SQL_TEXT:
        column.AppendBytes(text(var));
        return;
    case SQL_SHORT:
    case SQL_LONG:
    case SQL_INT64:
        if (var.sqlscale < 0)
            column.AppendFloat(scaled(integer(var), var.sqlscale));
        else
            column.AppendInteger(integer(var));
        return;
    case SQL_FLOAT:
        column.AppendFloat(double(valueAt<float>(data)));
        return;
    case SQL_DOUBLE:
        column.AppendFloat(valueAt<double>(data));
        return;
    case SQL_TYPE_DATE:
        column.AppendInteger(days(valueAt<ISC_DATE>(data)));
        return;
    case SQL_TYPE_TIME:
        column.AppendInteger(msecs(valueAt<ISC_TIME>(data)));
        return;
    case SQL_TIMESTAMP: {
        const auto stamp = valueAt<ISC_TIMESTAMP>(data);
        // Both parts merge into milliseconds counted from Julian day 0. Firebird's day 0 with a
        // time of 10 units gives 2400001 * 86400000 + 1 = 207360086400001.
        column.AppendInteger(days(stamp.timestamp_date) * msecsPerDay +
                             msecs(stamp.timestamp_time));
        return;
    }
    case SQL_BOOLEAN:
        column.AppendInteger(*data != 0 ? 1 : 0);
        return;
    default:
        // Blobs, arrays and types not listed above still take up their row, as null.
        column.AppendNull();
        return;
    }
}

// The column must not be null, since its buffer is read as a blob id. A failure is reported
// through status alone; the bytes read up to then are still returned.
QByteArray ReadBlob(isc_db_handle *database, isc_tr_handle *transaction, const XSQLVAR &var,
                    ISC_STATUS *status)
{
    auto id = valueAt<ISC_QUAD>(var.sqldata);
    isc_blob_handle blob = 0;
    QByteArray bytes;
    if (isc_open_blob2(status, database, transaction, &blob, &id, 0, nullptr) != 0)
        return bytes;
    char segment[blobSegment];
    unsigned short length = 0;
    for (;;) {
        const ISC_STATUS result = isc_get_segment(status, &blob, &length, sizeof segment, segment);
        // isc_segment means that the segment was longer than the buffer: the part received is
        // valid and the next call brings more. Any other non-zero result ends the loop.
        if (result != 0 && result != isc_segment)
            break;
        bytes.append(segment, length);
    }
    // The end of the blob is how reading it stops, not a failure.
    if (status[1] == isc_segstr_eof) {
        // A vector starting with 1 and 0 is Firebird's form of success, so the caller's check of
        // status finds no error.
        status[0] = 1;
        status[1] = 0;
    }
    // Closing has its own vector so that it cannot overwrite an error from reading.
    ISC_STATUS_ARRAY closing{};
    isc_close_blob(closing, &blob);
    return bytes;
}

// Expects var as the engine described it, since the column's type decides between array, blob and
// plain value. The storage must stay unchanged until the statement has run, because var points
// into it. On false, error holds the reason if the value was refused here; otherwise it is in
// status.
bool SetParameter(XSQLVAR &var, const QVariant &value, std::vector<char> &storage,
                  isc_db_handle *database, isc_tr_handle *transaction, ISC_STATUS *status,
                  QString &error)
{
    // Static because var keeps the address after this function returns. All parameters share the
    // two flags.
    static short nullFlag = -1;
    static short notNullFlag = 0;
    if (IsSqlNull(value)) {
        var.sqltype = short(var.sqltype | 1);
        // A null keeps the described type and still points at real memory, with room for the
        // prefix of a varying column.
        storage.resize(std::max<size_t>(size_t(var.sqllen) + sizeof(short), 8));
        var.sqldata = storage.data();
        var.sqlind = &nullFlag;
        return true;
    }
    var.sqlind = &notNullFlag;
    // An array is written to the database right away, and so is a blob below; the parameter then
    // carries only the resulting id.
    if (typeOf(var) == SQL_ARRAY) {
        if (value.typeId() != QMetaType::QVariantList && value.typeId() != QMetaType::QStringList) {
            error = QStringLiteral("an array takes a list of values, not a %1")
                        .arg(QString::fromLatin1(value.typeName()));
            return false;
        }
        ISC_QUAD id{};
        if (!FirebirdArrays::Write(database, transaction, var, value.toList(), id, status, error))
            return false;
        storage.resize(sizeof id);
        std::memcpy(storage.data(), &id, sizeof id);
        var.sqltype = short(SQL_ARRAY | 1);
        var.sqldata = storage.data();
        return true;
    }
    if (typeOf(var) == SQL_BLOB) {
        // Byte arrays are written unchanged; anything else goes through its text form as UTF-8.
        const QByteArray bytes = value.typeId() == QMetaType::QByteArray
                                     ? value.toByteArray()
                                     : value.toString().toUtf8();
        ISC_QUAD id{};
        if (!writeBlob(bytes, database, transaction, id, status))
            return false;
        storage.resize(sizeof id);
        std::memcpy(storage.data(), &id, sizeof id);
        var.sqltype = short(SQL_BLOB | 1);
        var.sqldata = storage.data();
        return true;
    }
    // The choice follows the type of the value, not of the column, so a number given as text is
    // sent as text and converted by the engine.
    switch (value.typeId()) {
    case QMetaType::Bool:
        // A flag kept in a number column, as is common, takes 0 or 1.
        if (typeOf(var) == SQL_BOOLEAN)
            store(storage, var, SQL_BOOLEAN, char(value.toBool() ? 1 : 0));
        else
            store(storage, var, SQL_INT64, ISC_INT64(value.toBool() ? 1 : 0));
        break;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::LongLong:
        // All of these types fit in a signed 64-bit integer, so one form serves them all.
        store(storage, var, SQL_INT64, ISC_INT64(value.toLongLong()));
        break;
    case QMetaType::ULong:
    case QMetaType::ULongLong: {
        bool fits = false;
        const qlonglong number = value.toLongLong(&fits);
        if (!fits) {
            error = QStringLiteral("the number %1 is too large").arg(value.toString());
            return false;
        }
        store(storage, var, SQL_INT64, ISC_INT64(number));
        break;
    }
    case QMetaType::Double:
    case QMetaType::Float:
        store(storage, var, SQL_DOUBLE, value.toDouble());
        break;
    case QMetaType::QDate:
        store(storage, var, SQL_TYPE_DATE, IscDate(value.toDate()));
        break;
    case QMetaType::QTime:
        store(storage, var, SQL_TYPE_TIME, IscTime(value.toTime()));
        break;
    case QMetaType::QDateTime:
        store(storage, var, SQL_TIMESTAMP, IscTimestamp(value.toDateTime()));
        break;
    default: {
        const QByteArray bytes = value.typeId() == QMetaType::QByteArray
                                     ? value.toByteArray()
                                     : value.toString().toUtf8();
        // The length has to fit the signed short in sqllen and in the prefix; the limit is 32765
        // bytes.
        if (bytes.size() > SHRT_MAX - 2) {
            error = QStringLiteral("a text of %1 bytes is longer than a parameter can hold")
                        .arg(bytes.size());
            return false;
        }
        // Lays the value out as a varying: "abc" takes 5 bytes, the length 3 and then the text,
        // while sqllen is 3 without the prefix.
        storage.resize(size_t(bytes.size()) + sizeof(short));
        const auto length = short(bytes.size());
        std::memcpy(storage.data(), &length, sizeof length);
        std::memcpy(storage.data() + sizeof length, bytes.constData(), size_t(bytes.size()));
        var.sqltype = short(SQL_VARYING | 1);
        var.sqlscale = 0;
        // Bytes go as they are; text in the connection's character set.
        var.sqlsubtype = value.typeId() == QMetaType::QByteArray ? 1 : 0;
        var.sqllen = length;
        break;
    }
    }
    // Set last, because resizing the storage in the switch may have moved it.
    var.sqldata = storage.data();
    return true;
}

} // namespace zel::FirebirdValues
