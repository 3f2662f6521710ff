#pragma once

#include <QByteArrayView>
#include <QtGlobal>

// The text forms of dates and times, one set of rules for what the engines store and what users
// type. The stored forms are ISO: yyyy-mm-dd, hh:mm[:ss[.f...]] (a fraction of any length, read
// to the millisecond), and both separated by a space or a 'T'. What a user types may also give
// a month, a day or an hour of one digit, a date as dd/mm/yyyy (any separator that is not a
// digit), and a comma before the fraction.
namespace zel::TemporalText {

enum class TForm { Stored, Typed };

// Days as Julian day numbers, times as milliseconds since midnight, a date and time as days times
// a day's milliseconds plus the time. False for text of another form or a date or time that does
// not exist.
bool ParseDate(QByteArrayView text, TForm form, qint64 &julianDay);
bool ParseTime(QByteArrayView text, TForm form, qint64 &msecs);
bool ParseDateTime(QByteArrayView text, TForm form, qint64 &value);

constexpr qint64 msecsPerDay = 86400000;

} // namespace zel::TemporalText
