#pragma once

#include <zel/platform/db/DBEnums.h>

#include <QByteArrayView>
#include <QVariant>
#include <vector>

namespace zel {

// The values of one field for every record, stored by kind rather than as variants: integers,
// booleans, dates, times and timestamps as 64-bit integers (days, milliseconds of the day,
// milliseconds since the Julian epoch), floats as doubles, text (UTF-8) and blobs as spans into
// one byte buffer. Nulls are one bit per record.
class TColumn
{
public:
    // Holds the values of type as BaseFieldType(type), which Type() gives.
    explicit TColumn(TFieldType type);

    TFieldType Type() const { return type_; }
    qsizetype Size() const { return size_; }
    void Reserve(qsizetype rows);

    bool IsNull(qsizetype row) const { return (nulls_[row >> 6] >> (row & 63)) & 1; }
    qint64 Integer(qsizetype row) const { return integers_[row]; }
    double Float(qsizetype row) const { return floats_[row]; }
    QByteArrayView Bytes(qsizetype row) const
    {
        const TSpan &span = spans_[row];
        return QByteArrayView(bytes_.data() + span.start, span.length);
    }

    void AppendNull();
    void AppendInteger(qint64 value);
    void AppendFloat(double value);
    void AppendBytes(QByteArrayView value);
    // Appends text as UTF-8 without an intermediate buffer.
    void AppendText(QStringView value);
    // Converts by ConvertValue; raises EConvertError when the value does not fit.
    void AppendValue(const QVariant &value);

    void SetNull(qsizetype row);
    void SetValue(qsizetype row, const QVariant &value);
    // The value as a variant of the field type's own kind; Null for a null.
    QVariant Value(qsizetype row) const;

    // Changes the type, converting every value: an integer column becomes a float column, any
    // column a text or a blob column. Used when a column turns out to hold other values.
    void Retype(TFieldType type);

    // True when row holds the same value as otherRow of other, a column of the same type.
    bool SameValue(qsizetype row, const TColumn &other, qsizetype otherRow) const;
    // Orders two rows: Null first, then by value; text by code point, or ignoring letter case.
    int Compare(qsizetype a, qsizetype b, bool caseInsensitive) const;

    // Bytes held, to measure the store against the raw data.
    qsizetype ByteSize() const;

    enum class TStorage { Integer, Float, Bytes };
    static TStorage StorageOf(TFieldType type);
    // The integer that stores a value already converted to type (a TStorage::Integer type).
    static qint64 StorageInteger(TFieldType type, const QVariant &converted);
    TStorage Storage() const { return storage_; }

private:
    struct TSpan
    {
        quint32 start;
        quint32 length;
    };

    void GrowNulls();
    void MarkNull(qsizetype row, bool null);
    TSpan StoreBytes(QByteArrayView value);
    void AppendStorage(const QVariant &converted);
    void SetStorage(qsizetype row, const QVariant &converted);

    TFieldType type_;
    TStorage storage_;
    qsizetype size_ = 0;
    std::vector<quint64> nulls_;
    std::vector<qint64> integers_;
    std::vector<double> floats_;
    std::vector<TSpan> spans_;
    std::vector<char> bytes_;
};

} // namespace zel
