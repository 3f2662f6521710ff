/*
 * Converts between calendar values and TDateTime, a floating-point number whose integer part
 * counts days and whose fraction is the time of day. Decoding goes through split, which checks the
 * range and rounds to whole milliseconds, so that date and time agree on the same day. Encoding
 * checks its fields first, and ComposeDateTime joins date and time with the right sign.
 * FormatDateTime decodes the value once and then walks the pattern from left to right, remembering
 * only whether the last field was an hour.
 */
#include <zel/platform/core/DateTime.h>

#include <zel/platform/core/Clock.h>
#include <zel/platform/core/Exceptions.h>
#include <zel/platform/core/TFormatSettings.h>

#include <QTime>
#include <algorithm>
#include <cmath>

namespace zel {

namespace {

constexpr qint64 MSecsPerDay = 86400000;
// Julian day number of 1899-12-30, day 0 of TDateTime.
constexpr qint64 JulianDayOfDayZero = 2415019;

struct Parts
{
    qint64 day;
    qint64 msecOfDay;
};

// The calendar day and the milliseconds into it. The fraction counts forward from the day in the
// integer part, negative values included, and a time that rounds up to midnight belongs to the
// following day.
Parts split(TDateTime value)
{
    const auto invalid = [value] {
        return EConvertError(
            QStringLiteral("%1 is not a valid date and time value").arg(value, 0, 'g', 17));
    };
    // A coarse limit first, which keeps the conversion to an integer in range. The exact limits
    // are tested after rounding, because rounding can add a day.
    if (!std::isfinite(value) || std::abs(value) > MaxDateTime + 1)
        throw invalid();
    const double day = std::trunc(value);
    // For -1.25 this gives day -1 and 0.25 of a day, 21600000 ms: 06:00 on 1899-12-29.
    Parts parts{qint64(day), std::llround(std::abs(value - day) * double(MSecsPerDay))};
    // 1.9999999999 rounds to a full 86400000 ms and becomes day 2 at 00:00, so the hour can never
    // come out as 24.
    if (parts.msecOfDay == MSecsPerDay) {
        parts.msecOfDay = 0;
        ++parts.day;
    }
    if (parts.day < qint64(MinDateTime) || parts.day > qint64(MaxDateTime))
        throw invalid();
    return parts;
}

QString padded(int number, int width)
{
    return QString::number(number).rightJustified(width, u'0');
}

// Letter case is ignored, so "Mm" is a run of 2. The position from must lie inside the pattern.
qsizetype runLength(const QString &pattern, qsizetype from)
{
    const QChar letter = pattern[from].toLower();
    qsizetype end = from;
    while (end < pattern.size() && pattern[end].toLower() == letter)
        ++end;
    return end - from;
}

bool startsAt(const QString &pattern, qsizetype from, QLatin1StringView text)
{
    return QStringView(pattern).mid(from).startsWith(text, Qt::CaseInsensitive);
}

// An am/pm or a/p marker anywhere outside quotes switches every hour to the 12-hour clock.
bool usesTwelveHourClock(const QString &pattern)
{
    // Null while outside quotes. A quote that is never closed hides the rest of the pattern, just
    // as FormatDateTime treats it.
    QChar quote;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == u'\'' || c == u'"') {
            quote = c;
        } else if (startsAt(pattern, i, QLatin1StringView("am/pm")) ||
                   startsAt(pattern, i, QLatin1StringView("a/p"))) {
            return true;
        }
    }
    return false;
}

} // namespace

bool IsLeapYear(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int year, int month)
{
    // The month must be 1 to 12, as it indexes the table unchecked.
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

bool TryEncodeDate(int year, int month, int day, TDateTime &date)
{
    // The month is tested before DaysInMonth is called with it. On failure date is left as it was.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 ||
        day > DaysInMonth(year, month))
        return false;
    // 1900-01-01 has Julian day 2415021, which gives 2.
    date = TDateTime(QDate(year, month, day).toJulianDay() - JulianDayOfDayZero);
    return true;
}

TDateTime EncodeDate(int year, int month, int day)
{
    TDateTime date;
    if (!TryEncodeDate(year, month, day, date))
        throw EConvertError(
            QStringLiteral("Invalid argument to date encode (year %1, month %2, day %3)")
                .arg(year)
                .arg(month)
                .arg(day));
    return date;
}

bool TryEncodeTime(int hour, int minute, int second, int msec, TDateTime &time)
{
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 ||
        msec < 0 || msec > 999)
        return false;
    // 18:00 is 64800000 ms, and divided by the 86400000 of a day that is 0.75.
    const qint64 msecOfDay = ((qint64(hour) * 60 + minute) * 60 + second) * 1000 + msec;
    time = TDateTime(msecOfDay) / TDateTime(MSecsPerDay);
    return true;
}

TDateTime EncodeTime(int hour, int minute, int second, int msec)
{
    TDateTime time;
    if (!TryEncodeTime(hour, minute, second, msec, time))
        throw EConvertError(QStringLiteral("Invalid argument to time encode (%1:%2:%3.%4)")
                                .arg(hour)
                                .arg(minute)
                                .arg(second)
                                .arg(msec));
    return time;
}

TDateTime ComposeDateTime(TDateTime date, TDateTime time)
{
    // Before day 0 the time has to lead away from zero, because split reads the fraction without
    // its sign. Day -1 at 06:00 is -1.25; adding would give -0.75, which reads as day 0 at 18:00.
    // The date is expected to be whole and the time to be a fraction from 0 up to 1.
    return date < 0 ? date - time : date + time;
}

void DecodeDate(TDateTime value, int &year, int &month, int &day)
{
    ToQDate(value).getDate(&year, &month, &day);
}

void DecodeTime(TDateTime value, int &hour, int &minute, int &second, int &msec)
{
    const qint64 msecOfDay = split(value).msecOfDay;
    hour = int(msecOfDay / 3600000);
    minute = int(msecOfDay / 60000 % 60);
    second = int(msecOfDay / 1000 % 60);
    msec = int(msecOfDay % 1000);
}

TDateTime DateOf(TDateTime value)
{
    return TDateTime(split(value).day);
}

QDate ToQDate(TDateTime value)
{
    return QDate::fromJulianDay(split(value).day + JulianDayOfDayZero);
}

QDateTime ToQDateTime(TDateTime value)
{
    const Parts parts = split(value);
    return QDateTime(QDate::fromJulianDay(parts.day + JulianDayOfDayZero),
                     QTime::fromMSecsSinceStartOfDay(int(parts.msecOfDay)), Qt::LocalTime);
}

TDateTime FromQDate(const QDate &date)
{
    // Tested separately so that an invalid QDate gets its own message; EncodeDate then limits the
    // year to 1 through 9999.
    if (!date.isValid())
        throw EConvertError(QStringLiteral("An invalid date cannot be converted"));
    return EncodeDate(date.year(), date.month(), date.day());
}

TDateTime FromQDateTime(const QDateTime &dateTime)
{
    if (!dateTime.isValid())
        throw EConvertError(QStringLiteral("An invalid date and time cannot be converted"));
    // TDateTime carries no time zone, so the moment is turned into local time before its date and
    // time are taken apart.
    const QDateTime local = dateTime.toLocalTime();
    return ComposeDateTime(FromQDate(local.date()),
                           TDateTime(local.time().msecsSinceStartOfDay()) / MSecsPerDay);
}

TDateTime Date()
{
    return FromQDate(ClockTime().toLocalTime().date());
}

TDateTime Now()
{
    return FromQDateTime(ClockTime());
}

QString FormatDateTime(const QString &pattern, TDateTime value)
{
    return FormatDateTime(pattern, value, FormatSettings());
}

QString FormatDateTime(const QString &pattern, TDateTime value, const TFormatSettings &settings)
{
    int year, month, day, hour, minute, second, msec;
    DecodeDate(value, year, month, day);
    DecodeTime(value, hour, minute, second, msec);
    const int weekDay = ToQDate(value).dayOfWeek() % 7; // 0 is Sunday, as in the name lists
    const bool twelveHour = usesTwelveHourClock(pattern);
    // Midnight and noon both leave 0 and are shown as 12, while 13 becomes 1.
    const int shownHour = twelveHour ? (hour % 12 == 0 ? 12 : hour % 12) : hour;

    QString result;
    // "m" after an hour means minutes; any other field in between ends that.
    bool afterHour = false;
    qsizetype i = 0;
    while (i < pattern.size()) {
        const QChar c = pattern[i];
        if (c == u'\'' || c == u'"') {
            qsizetype close = pattern.indexOf(c, i + 1);
            // An unclosed quote makes the rest of the pattern literal text.
            if (close < 0)
                close = pattern.size();
            result += QStringView(pattern).mid(i + 1, close - i - 1);
            i = close + 1;
            continue;
        }
        // Separators, quoted text, markers and other literal characters continue the loop without
        // touching afterHour, which is why the "mm" in "hh:mm" still means minutes.
        if (c == u'/' || c == u':') {
            result += c == u'/' ? settings.DateSeparator() : settings.TimeSeparator();
            ++i;
            continue;
        }
        // The markers are tested before the single letters; otherwise the "m" of "am/pm" would be
        // read as a month or minute field.
        if (startsAt(pattern, i, QLatin1StringView("am/pm"))) {
            // The letters come from the pattern itself and keep its case: at 15:00 "AM/PM" gives
            // "PM", found 3 characters in.
            result += pattern.mid(hour < 12 ? i : i + 3, 2);
            i += 5;
            continue;
        }
        if (startsAt(pattern, i, QLatin1StringView("a/p"))) {
            result += pattern[hour < 12 ? i : i + 2];
            i += 3;
            continue;
        }
        const qsizetype run = runLength(pattern, i);
        // How many letters of the run this field takes. The rest starts a new field: "ddddd" gives
        // the long day name and then the day number.
        qsizetype used = 1;
        bool isHour = false;
        switch (c.toLower().unicode()) {
        case u'd':
            used = std::min<qsizetype>(run, 4);
            if (used <= 2)
                result += padded(day, int(used));
            else
                result +=
                    (used == 3 ? settings.ShortDayNames() : settings.LongDayNames()).value(weekDay);
            break;
        case u'm':
            if (afterHour) {
                // Two letters at most count as minutes. A third one starts a month field, because
                // afterHour is false by then.
                used = std::min<qsizetype>(run, 2);
                result += padded(minute, int(used));
            } else {
                used = std::min<qsizetype>(run, 4);
                if (used <= 2)
                    result += padded(month, int(used));
                else
                    result += (used == 3 ? settings.ShortMonthNames() : settings.LongMonthNames())
                                  .value(month - 1);
            }
            break;
        case u'y':
            used = std::min<qsizetype>(run, 4);
            // One or two letters show 2005 as "05", three or four as "2005".
            result += used <= 2 ? padded(year % 100, 2) : padded(year, 4);
            break;
        case u'h':
            used = std::min<qsizetype>(run, 2);
            result += padded(shownHour, int(used));
            isHour = true;
            break;
        case u'n':
            used = std::min<qsizetype>(run, 2);
            result += padded(minute, int(used));
            break;
        case u's':
            used = std::min<qsizetype>(run, 2);
            result += padded(second, int(used));
            break;
        case u'z':
            used = std::min<qsizetype>(run, 3);
            // For 7 ms, "z" gives "7", while "zz" and "zzz" both give "007".
            result += padded(msec, used == 1 ? 1 : 3);
            break;
        default:
            result += c;
            ++i;
            continue;
        }
        // Reached only by real fields: an hour sets the flag and any other field clears it, so the
        // "mm" in "hh:nn mm" is the month.
        afterHour = isHour;
        i += used;
    }
    return result;
}

} // namespace zel
