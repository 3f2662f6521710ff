/*
 * Converts field values between variants, text and the type a field holds. Types are first reduced
 * by BaseFieldType, so the conversions deal with base types alone. ConvertValue takes any variant:
 * Null leaves first, text meant for another type goes through fromText, the same reader that
 * ValueFromText uses, and the rest converts by its meta-type. TextFromValue goes the other way.
 * What does not fit ends in invalid, which throws EConvertError.
 */
#include <zel/platform/db/FieldValue.h>

#include <zel/platform/db/private/SqlNull.h>
#include <zel/platform/db/private/TemporalText.h>

#include <zel/platform/core/DateTime.h>
#include <zel/platform/core/Exceptions.h>
#include <zel/platform/core/TFormatSettings.h>

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <cmath>

namespace zel {

namespace {

// The callers pass the base type, so a bad ftSmallint is reported as "'abc' is not a valid integer
// value". Being noreturn, it also keeps the cases that end with it from falling into the next one.
[[noreturn]] void invalid(const QString &text, TFieldType type)
{
    throw EConvertError(
        QStringLiteral("'%1' is not a valid %2 value").arg(text, FieldTypeName(type).toLower()));
}

using TemporalText::TForm;

std::optional<QTime> parseTime(const QString &text)
{
    qint64 msecs = 0;
    if (!TemporalText::ParseTime(text.toUtf8(), TForm::Typed, msecs))
        return std::nullopt;
    // The cast to int loses nothing: a day has 86,400,000 milliseconds.
    return QTime::fromMSecsSinceStartOfDay(int(msecs));
}

std::optional<QDateTime> parseDateTime(const QString &text)
{
    qint64 value = 0;
    if (!TemporalText::ParseDateTime(text.toUtf8(), TForm::Typed, value))
        return std::nullopt;
    // The parsed value counts milliseconds in whole Julian days plus the time of day. The quotient
    // is the day and the remainder the time: 2461301 days and 3,600,000 ms give 17/09/2026 01:00.
    return QDateTime(QDate::fromJulianDay(value / TemporalText::msecsPerDay),
                     QTime::fromMSecsSinceStartOfDay(int(value % TemporalText::msecsPerDay)));
}

QVariant fromText(const QString &raw, TFieldType fieldType)
{
    const TFieldType type = BaseFieldType(fieldType);
    const QString text = raw.trimmed();
    // Text and blobs leave before the empty check and take raw, not the trimmed text: blanks and
    // emptiness are content for them, but Null for the types below.
    if (type == ftString)
        return raw;
    if (type == ftBlob)
        return raw.toUtf8();
    if (text.isEmpty())
        return {};
    bool ok = false;
    switch (type) {
    case ftInteger: {
        // toInt fails beyond the range of int as well as on bad digits, so 3000000000 is refused
        // here and accepted for ftLargeint.
        const int value = text.toInt(&ok);
        if (!ok)
            invalid(raw, type);
        return value;
    }
    case ftLargeint: {
        const qlonglong value = text.toLongLong(&ok);
        if (!ok)
            invalid(raw, type);
        return value;
    }
    case ftFloat: {
        QString number = text;
        // A comma is a decimal separator here, never a thousands one: "12,5" gives 12.5, and
        // "1,250,5" becomes "1.250.5", which is refused.
        number.replace(u',', u'.');
        const double value = number.toDouble(&ok);
        if (!ok || !std::isfinite(value))
            invalid(raw, type);
        return value;
    }
    case ftBoolean:
        if (text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0 || text == u'1')
            return true;
        if (text.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0 || text == u'0')
            return false;
        invalid(raw, type);
    case ftDate:
        // A time other than midnight raises instead of being dropped, so "17/09/2026 14:05" does
        // not fit a date. ConvertValue, given a QDateTime, does drop the time.
        if (const auto dateTime = parseDateTime(text); dateTime && dateTime->time() == QTime(0, 0))
            return dateTime->date();
        invalid(raw, type);
    case ftTime:
        if (const auto time = parseTime(text))
            return *time;
        invalid(raw, type);
    case ftDateTime:
        if (const auto dateTime = parseDateTime(text))
            return *dateTime;
        invalid(raw, type);
    default:
        invalid(raw, type);
    }
}

} // namespace

// Types without a case are their own base, so applying this twice changes nothing. A new kind of
// an existing type needs its case here, or the switches that rely on base types will send it to
// their default.
TFieldType BaseFieldType(TFieldType type)
{
    switch (type) {
    case ftSmallint:
        return ftInteger;
    case ftWideString:
    case ftMemo:
        return ftString;
    case ftBCD:
    case ftFMTBcd:
        return ftFloat;
    case ftTimeStamp:
        return ftDateTime;
    default:
        return type;
    }
}

QVariant ConvertValue(const QVariant &value, TFieldType fieldType)
{
    const TFieldType type = BaseFieldType(fieldType);
    // A null text, as a Qt program gives one, is Null as it is to Qt SQL; empty text is not.
    if (IsSqlNull(value))
        return {};
    const int id = value.typeId();
    // Text follows the parsing rules of fromText instead of QVariant's own conversions, so a value
    // reads the same whether it comes here or through ValueFromText.
    if (id == QMetaType::QString && type != ftString)
        return fromText(value.toString(), type);
    switch (type) {
    case ftString:
        // Dates, times and doubles use the same wording as TextFromValue; QVariant's toString
        // would write dates in ISO form and doubles with more digits.
        if (id == QMetaType::QDate || id == QMetaType::QTime || id == QMetaType::QDateTime)
            return TextFromValue(value, FieldTypeOf(value.metaType()));
        if (id == QMetaType::Double)
            return TextFromValue(value, ftFloat);
        return value.toString();
    case ftInteger:
    case ftLargeint: {
        bool ok = false;
        qlonglong number = 0;
        if (id == QMetaType::Double || id == QMetaType::Float) {
            const double d = value.toDouble();
            // A double has to be whole and within the range of qlonglong, whose limit is a little
            // above 9.2e18. So 12.0 gives 12, while 12.5 raises instead of losing its fraction.
            ok = std::isfinite(d) && d == std::floor(d) && std::abs(d) < 9.2e18;
            number = qlonglong(d);
        } else {
            number = value.toLongLong(&ok);
        }
        // The range check covers both ways above; without it the cast to int would silently change
        // a large number.
        if (!ok || (type == ftInteger && (number < INT_MIN || number > INT_MAX)))
            invalid(value.toString(), type);
        return type == ftInteger ? QVariant(int(number)) : QVariant(number);
    }
    case ftFloat: {
        bool ok = false;
        const double number = value.toDouble(&ok);
        if (!ok)
            invalid(value.toString(), type);
        return number;
    }
    case ftBoolean:
        return value.toBool();
    case ftDate:
        if (id == QMetaType::QDate)
            return value;
        if (id == QMetaType::QDateTime)
            return value.toDateTime().date();
        // A double stands for a date in the platform's numeric form, here and in the two cases
        // below.
        if (id == QMetaType::Double)
            return ToQDate(value.toDouble());
        break;
    case ftTime:
        if (id == QMetaType::QTime)
            return value;
        if (id == QMetaType::QDateTime)
            return value.toDateTime().time();
        if (id == QMetaType::Double)
            return ToQDateTime(value.toDouble()).time();
        break;
    case ftDateTime:
        if (id == QMetaType::QDateTime)
            return value;
        if (id == QMetaType::QDate)
            return QDateTime(value.toDate(), QTime(0, 0));
        if (id == QMetaType::Double)
            return ToQDateTime(value.toDouble());
        break;
    case ftBlob:
        return value.toByteArray();
    case ftUnknown:
        return value;
    default:
        break;
    }
    // Reached by the cases that break, such as a QTime given for an ftDate.
    invalid(value.toString(), type);
}

QVariant ValueFromText(const QString &text, TFieldType type)
{
    return fromText(text, type);
}

QString TextFromValue(const QVariant &value, TFieldType type)
{
    if (VarIsNull(value))
        return {};
    switch (BaseFieldType(type)) {
    case ftFloat:
        // Fifteen digits hide binary rounding: 0.1 + 0.2 reads "0.3", not "0.30000000000000004".
        return QString::number(value.toDouble(), 'g', 15);
    case ftBoolean:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case ftDate:
        return FormatDateTime(QStringLiteral("dd/mm/yyyy"), FromQDate(value.toDate()));
    case ftTime:
        // Milliseconds appear when there are some: "14:05:00", but "14:05:00.250".
        return value.toTime().toString(value.toTime().msec() ? QStringLiteral("hh:mm:ss.zzz")
                                                             : QStringLiteral("hh:mm:ss"));
    case ftDateTime: {
        const QDateTime dateTime = value.toDateTime();
        QString text = FormatDateTime(QStringLiteral("dd/mm/yyyy"), FromQDate(dateTime.date()));
        // Midnight is left out, so a timestamp at 00:00 reads as a plain date; fromText reads a
        // date alone back as midnight.
        if (dateTime.time() != QTime(0, 0))
            text += u' ' + TextFromValue(dateTime.time(), ftTime);
        return text;
    }
    case ftBlob:
        // The counterpart of toUtf8 in fromText; bytes that are not UTF-8 do not survive the way
        // through text.
        return QString::fromUtf8(value.toByteArray());
    default:
        return value.toString();
    }
}

TFieldType FieldTypeOf(QMetaType type)
{
    switch (type.id()) {
    case QMetaType::QString:
    case QMetaType::QChar:
        return ftString;
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Int:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        return ftInteger;
    // Unsigned and long types go to the wider type because their values may exceed an int, as
    // 3000000000 does in a UInt; the short ones above fit.
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
        return ftLargeint;
    case QMetaType::Double:
    case QMetaType::Float:
        return ftFloat;
    case QMetaType::Bool:
        return ftBoolean;
    case QMetaType::QDate:
        return ftDate;
    case QMetaType::QTime:
        return ftTime;
    case QMetaType::QDateTime:
        return ftDateTime;
    case QMetaType::QByteArray:
        return ftBlob;
    default:
        return ftUnknown;
    }
}

QString FieldTypeName(TFieldType type)
{
    // The type is not reduced to its base here, so a caller that passes ftSmallint gets
    // "Smallint", not "Integer".
    switch (type) {
    case ftString:
        return QStringLiteral("String");
    case ftInteger:
        return QStringLiteral("Integer");
    case ftLargeint:
        return QStringLiteral("Largeint");
    case ftFloat:
        return QStringLiteral("Float");
    case ftBoolean:
        return QStringLiteral("Boolean");
    case ftDate:
        return QStringLiteral("Date");
    case ftTime:
        return QStringLiteral("Time");
    case ftDateTime:
        return QStringLiteral("DateTime");
    case ftBlob:
        return QStringLiteral("Blob");
    case ftSmallint:
        return QStringLiteral("Smallint");
    case ftWideString:
        return QStringLiteral("WideString");
    case ftBCD:
        return QStringLiteral("BCD");
    case ftFMTBcd:
        return QStringLiteral("FMTBcd");
    case ftMemo:
        return QStringLiteral("Memo");
    case ftTimeStamp:
        return QStringLiteral("TimeStamp");
    case ftUnknown:
        break;
    }
    return QStringLiteral("Unknown");
}

} // namespace zel
