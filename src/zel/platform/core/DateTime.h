#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

namespace zel {

class TFormatSettings;

// Days since 1899-12-30; the fraction is the time of day. Before that day the integer part
// counts back while the fraction still counts forward: -1.25 is 1899-12-29 06:00.
using TDateTime = double;

// 0001-01-01 and 9999-12-31, the range every operation here accepts.
inline constexpr TDateTime MinDateTime = -693593.0;
inline constexpr TDateTime MaxDateTime = 2958465.99999999;

bool IsLeapYear(int year);
int DaysInMonth(int year, int month);

bool TryEncodeDate(int year, int month, int day, TDateTime &date);
// Raises EConvertError when the date does not exist.
TDateTime EncodeDate(int year, int month, int day);
bool TryEncodeTime(int hour, int minute, int second, int msec, TDateTime &time);
// Raises EConvertError when a part is out of range.
TDateTime EncodeTime(int hour, int minute, int second, int msec);
// Joins a date and a time of day the way the platform stores it, also before 1899-12-30.
TDateTime ComposeDateTime(TDateTime date, TDateTime time);

// Both raise EConvertError for a value outside MinDateTime..MaxDateTime.
void DecodeDate(TDateTime value, int &year, int &month, int &day);
void DecodeTime(TDateTime value, int &hour, int &minute, int &second, int &msec);

// The date with its time of day zeroed.
TDateTime DateOf(TDateTime value);

QDate ToQDate(TDateTime value);
QDateTime ToQDateTime(TDateTime value);
// Both raise EConvertError for an invalid or out-of-range value.
TDateTime FromQDate(const QDate &date);
TDateTime FromQDateTime(const QDateTime &dateTime);

// Today's local date with time of day zero, and the local date and time, from the clock.
TDateTime Date();
TDateTime Now();

// Renders a value by a pattern of the classic platform's pattern language:
// d dd ddd dddd, m mm mmm mmmm (minutes when right after an hour), yy yyyy, h hh, n nn, s ss,
// z zzz, am/pm and a/p (12-hour clock), '...' and "..." literals, / and : for the separators.
// Letters are case-insensitive; other characters are copied.
QString FormatDateTime(const QString &pattern, TDateTime value);
QString FormatDateTime(const QString &pattern, TDateTime value, const TFormatSettings &settings);

} // namespace zel
