/*
 * Keeps the values of one field in parallel arrays indexed by row: a null bit, and an entry in the
 * array that fits the storage kind. Variants pass through ConvertValue and then AppendStorage or
 * SetStorage, and Value builds a variant again on the way out. The typed appenders skip that
 * conversion, so a caller must pick the one that matches Storage(). Text and blobs go to the end
 * of one buffer, where a span marks their place.
 */
#include <zel/platform/db/TColumn.h>

#include <zel/platform/db/DBExceptions.h>
#include <zel/platform/db/FieldValue.h>

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <algorithm>
#include <cstring>
#include <limits>

namespace zel {

namespace {

constexpr qint64 msecsPerDay = 86400000;

// Day and time fold into one number that sorts in time order: Julian day 2 at 00:00:01 gives 2 *
// 86400000 + 1000 = 172801000. The time zone of the value is not kept.
qint64 encodeDateTime(const QDateTime &value)
{
    return value.date().toJulianDay() * msecsPerDay + value.time().msecsSinceStartOfDay();
}

QDateTime decodeDateTime(qint64 value)
{
    qint64 days = value / msecsPerDay;
    qint64 msecs = value % msecsPerDay;
    // Division rounds towards zero, so a moment before day 0 needs a step back: -1 gives day 0 and
    // -1 ms, which becomes day -1 and 86399999 ms.
    if (msecs < 0) {
        msecs += msecsPerDay;
        --days;
    }
    return QDateTime(QDate::fromJulianDay(days), QTime::fromMSecsSinceStartOfDay(int(msecs)));
}

template <class T> int compareValues(T a, T b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

} // namespace

TColumn::TColumn(TFieldType type)
    : type_(BaseFieldType(type))
    , storage_(StorageOf(type_))
{}

TColumn::TStorage TColumn::StorageOf(TFieldType type)
{
    switch (BaseFieldType(type)) {
    case ftFloat:
        return TStorage::Float;
    case ftString:
    case ftBlob:
    case ftUnknown:
        return TStorage::Bytes;
    default:
        return TStorage::Integer;
    }
}

qint64 TColumn::StorageInteger(TFieldType type, const QVariant &converted)
{
    switch (BaseFieldType(type)) {
    case ftDate:
        return converted.toDate().toJulianDay();
    case ftTime:
        return converted.toTime().msecsSinceStartOfDay();
    case ftDateTime:
        return encodeDateTime(converted.toDateTime());
    default:
        return converted.toLongLong();
    }
}

void TColumn::Reserve(qsizetype rows)
{
    // One word holds 64 null bits, rounded up: 65 rows need (65 + 63) / 64 = 2 words.
    nulls_.reserve(size_t(rows + 63) / 64);
    switch (storage_) {
    case TStorage::Integer:
        integers_.reserve(size_t(rows));
        break;
    case TStorage::Float:
        floats_.reserve(size_t(rows));
        break;
    case TStorage::Bytes:
        spans_.reserve(size_t(rows));
        break;
    }
}

// Adds a word of clear bits when the row about to be appended starts a new group of 64. It must
// run before size_ grows, and the new row counts as not null until MarkNull says otherwise.
void TColumn::GrowNulls()
{
    if ((size_ & 63) == 0)
        nulls_.push_back(0);
}

void TColumn::MarkNull(qsizetype row, bool null)
{
    // Row 70, for example, is bit 6 (70 & 63) of word 1 (70 >> 6).
    const quint64 bit = quint64(1) << (row & 63);
    if (null)
        nulls_[row >> 6] |= bit;
    else
        nulls_[row >> 6] &= ~bit;
}

TColumn::TSpan TColumn::StoreBytes(QByteArrayView value)
{
    const size_t start = bytes_.size();
    // Spans hold 32-bit offsets, so the end of the buffer must fit in 32 bits; the test comes
    // before the insert, which leaves the buffer as it was on failure.
    if (start + size_t(value.size()) > std::numeric_limits<quint32>::max())
        throw EDatabaseError(
            QStringLiteral("A column of an in-memory dataset cannot hold more than 4 GiB of data"));
    bytes_.insert(bytes_.end(), value.data(), value.data() + value.size());
    return TSpan{quint32(start), quint32(value.size())};
}

void TColumn::AppendNull()
{
    GrowNulls();
    // A null still takes a placeholder entry, so that a row number finds its value in the array
    // without counting nulls.
    switch (storage_) {
    case TStorage::Integer:
        integers_.push_back(0);
        break;
    case TStorage::Float:
        floats_.push_back(0);
        break;
    case TStorage::Bytes:
        spans_.push_back(TSpan{0, 0});
        break;
    }
    MarkNull(size_, true);
    ++size_;
}

void TColumn::AppendInteger(qint64 value)
{
    GrowNulls();
    integers_.push_back(value);
    ++size_;
}

void TColumn::AppendFloat(double value)
{
    GrowNulls();
    floats_.push_back(value);
    ++size_;
}

void TColumn::AppendBytes(QByteArrayView value)
{
    GrowNulls();
    spans_.push_back(StoreBytes(value));
    ++size_;
}

void TColumn::AppendText(QStringView value)
{
    const size_t start = bytes_.size();
    for (QChar c : value) {
        if (c.unicode() >= 0x80) {
            // A character from 0x80 up takes several bytes in UTF-8. The ASCII bytes copied so far
            // are dropped and the whole text is encoded again, so the span's length, taken from
            // the character count below, holds for pure ASCII.
            bytes_.resize(start);
            AppendBytes(value.toUtf8());
            return;
        }
        bytes_.push_back(char(c.unicode()));
    }
    if (bytes_.size() > std::numeric_limits<quint32>::max())
        throw EDatabaseError(
            QStringLiteral("A column of an in-memory dataset cannot hold more than 4 GiB of data"));
    GrowNulls();
    spans_.push_back(TSpan{quint32(start), quint32(value.size())});
    ++size_;
}

void TColumn::AppendValue(const QVariant &value)
{
    const QVariant converted = ConvertValue(value, type_);
    if (VarIsNull(converted))
        AppendNull();
    else
        AppendStorage(converted);
}

// Expects a value that ConvertValue has already brought to type_ and that is not null.
void TColumn::AppendStorage(const QVariant &converted)
{
    switch (type_) {
    case ftString:
        AppendBytes(converted.toString().toUtf8());
        break;
    case ftBlob:
    case ftUnknown:
        AppendBytes(converted.toByteArray());
        break;
    case ftFloat:
        AppendFloat(converted.toDouble());
        break;
    default:
        AppendInteger(StorageInteger(type_, converted));
        break;
    }
}

void TColumn::SetNull(qsizetype row)
{
    // The stored entry stays as it is; readers must test the null bit before they use it.
    MarkNull(row, true);
}

void TColumn::SetValue(qsizetype row, const QVariant &value)
{
    const QVariant converted = ConvertValue(value, type_);
    if (VarIsNull(converted))
        SetNull(row);
    else
        SetStorage(row, converted);
}

void TColumn::SetStorage(qsizetype row, const QVariant &converted)
{
    switch (type_) {
    case ftString:
        // New text goes to the end of the buffer and the span moves to it. The former bytes keep
        // their space, which counts towards the limit in StoreBytes.
        spans_[row] = StoreBytes(converted.toString().toUtf8());
        break;
    case ftBlob:
    case ftUnknown:
        spans_[row] = StoreBytes(converted.toByteArray());
        break;
    case ftFloat:
        floats_[row] = converted.toDouble();
        break;
    default:
        integers_[row] = StorageInteger(type_, converted);
        break;
    }
    MarkNull(row, false);
}

QVariant TColumn::Value(qsizetype row) const
{
    if (IsNull(row))
        return {};
    switch (type_) {
    case ftString: {
        const QByteArrayView bytes = Bytes(row);
        return QString::fromUtf8(bytes.data(), bytes.size());
    }
    case ftBlob:
    case ftUnknown:
        return Bytes(row).toByteArray();
    case ftInteger:
        return int(integers_[row]);
    case ftLargeint:
        return qlonglong(integers_[row]);
    case ftFloat:
        return floats_[row];
    case ftBoolean:
        return integers_[row] != 0;
    case ftDate:
        return QDate::fromJulianDay(integers_[row]);
    case ftTime:
        return QTime::fromMSecsSinceStartOfDay(int(integers_[row]));
    case ftDateTime:
        return decodeDateTime(integers_[row]);
    default:
        // The other types are held as those above (BaseFieldType).
        break;
    }
    return {};
}

void TColumn::Retype(TFieldType fieldType)
{
    const TFieldType type = BaseFieldType(fieldType);
    if (type == type_)
        return;
    // Both types are stored as 64-bit integers, so a change of tag is enough and no value is
    // touched.
    if (type_ == ftInteger && type == ftLargeint) {
        type_ = type;
        return;
    }
    // The values are converted into a second column that replaces this one at the end, so a
    // conversion that raises leaves this column unchanged.
    TColumn converted(type);
    converted.Reserve(size_);
    for (qsizetype row = 0; row < size_; ++row)
        converted.AppendValue(Value(row));
    *this = std::move(converted);
}

bool TColumn::SameValue(qsizetype row, const TColumn &other, qsizetype otherRow) const
{
    const bool null = IsNull(row);
    // Two nulls count as the same value, a null and a value as different.
    if (null || other.IsNull(otherRow))
        return null == other.IsNull(otherRow);
    switch (storage_) {
    case TStorage::Integer:
        return integers_[row] == other.integers_[otherRow];
    case TStorage::Float:
        return floats_[row] == other.floats_[otherRow];
    case TStorage::Bytes:
        break;
    }
    return Bytes(row) == other.Bytes(otherRow);
}

int TColumn::Compare(qsizetype a, qsizetype b, bool caseInsensitive) const
{
    const bool nullA = IsNull(a), nullB = IsNull(b);
    // With only a null this is 0 - 1 = -1, which puts a first; with both null it is 0.
    if (nullA || nullB)
        return int(nullB) - int(nullA);
    switch (storage_) {
    case TStorage::Integer:
        return compareValues(integers_[a], integers_[b]);
    case TStorage::Float:
        return compareValues(floats_[a], floats_[b]);
    case TStorage::Bytes:
        break;
    }
    const QByteArrayView x = Bytes(a), y = Bytes(b);
    if (caseInsensitive && type_ == ftString)
        return QString::fromUtf8(x).compare(QString::fromUtf8(y), Qt::CaseInsensitive);
    const size_t common = size_t(std::min(x.size(), y.size()));
    // Bytewise order of UTF-8 is also code point order. Equal beginnings are decided by length:
    // "ab" and "abc" agree on 2 bytes, so the shorter comes first. An empty value skips memcmp, as
    // its pointer may be null.
    const int order = common ? std::memcmp(x.data(), y.data(), common) : 0;
    return order != 0 ? order : compareValues(x.size(), y.size());
}

qsizetype TColumn::ByteSize() const
{
    // Counts capacity rather than size, so room that is reserved but not yet filled is included.
    return qsizetype(nulls_.capacity() * sizeof(quint64) + integers_.capacity() * sizeof(qint64) +
                     floats_.capacity() * sizeof(double) + spans_.capacity() * sizeof(TSpan) +
                     bytes_.capacity());
}

} // namespace zel
