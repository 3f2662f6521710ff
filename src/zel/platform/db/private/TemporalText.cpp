/*
 * Reads dates and times from text by hand, character by character. The small readers share a
 * position that each advances past what it took; they return false at the first mismatch and may
 * leave the position moved. The three Parse functions start at 0 and accept the text only if the
 * readers used it up, so trailing characters make it invalid. The output is written only partly or
 * not at all on failure and must not be used then.
 */
#include <zel/platform/db/private/TemporalText.h>

#include <QDate>

namespace zel::TemporalText {

namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Reads from min to max digits at position; false when there are fewer.
bool number(QByteArrayView text, qsizetype &position, int min, int max, int &value)
{
    value = 0;
    int count = 0;
    // Stops at max digits even if more follow; the extra digit is then refused by whatever is
    // expected next, as in "2024-123-01".
    while (count < max && position < text.size() && isDigit(text[position])) {
        value = value * 10 + (text[position] - '0');
        ++position;
        ++count;
    }
    return count >= min;
}

bool expect(QByteArrayView text, qsizetype &position, char c)
{
    if (position >= text.size() || text[position] != c)
        return false;
    ++position;
    return true;
}

bool validDate(int year, int month, int day, qint64 &julianDay)
{
    // Rejects days the calendar lacks, such as 30 February.
    const QDate date(year, month, day);
    if (!date.isValid())
        return false;
    julianDay = date.toJulianDay();
    return true;
}

bool isoDate(QByteArrayView text, TForm form, qsizetype &position, qint64 &julianDay)
{
    const int least = form == TForm::Stored ? 2 : 1;
    int year = 0, month = 0, day = 0;
    return number(text, position, 4, 4, year) && expect(text, position, '-') &&
           number(text, position, least, 2, month) && expect(text, position, '-') &&
           number(text, position, least, 2, day) && validDate(year, month, day, julianDay);
}

// dd/mm/yyyy, the separators any character but a digit.
bool localDate(QByteArrayView text, qsizetype &position, qint64 &julianDay)
{
    int day = 0, month = 0, year = 0;
    if (!number(text, position, 1, 2, day) || position >= text.size() || isDigit(text[position]))
        return false;
    ++position;
    if (!number(text, position, 1, 2, month) || position >= text.size() || isDigit(text[position]))
        return false;
    ++position;
    return number(text, position, 4, 4, year) && validDate(year, month, day, julianDay);
}

bool date(QByteArrayView text, TForm form, qsizetype &position, qint64 &julianDay)
{
    const qsizetype start = position;
    if (isoDate(text, form, position, julianDay))
        return true;
    // The ISO attempt may have consumed digits. For "3/4/2024" it takes the 3 before failing, so
    // the local form has to start over to read day 3, month 4.
    position = start;
    return form == TForm::Typed && localDate(text, position, julianDay);
}

bool time(QByteArrayView text, TForm form, qsizetype &position, qint64 &msecs)
{
    int hour = 0, minute = 0, second = 0;
    if (!number(text, position, form == TForm::Stored ? 2 : 1, 2, hour) ||
        !expect(text, position, ':') || !number(text, position, 2, 2, minute))
        return false;
    int fraction = 0;
    // Seconds are optional, but text after the minutes must be a colon and two digits, so
    // ParseDateTime can only have the time last.
    if (position < text.size()) {
        if (!expect(text, position, ':') || !number(text, position, 2, 2, second))
            return false;
        if (position < text.size()) {
            const char mark = text[position++];
            if (mark != '.' && (form == TForm::Stored || mark != ','))
                return false;
            if (position >= text.size())
                return false;
            // Each digit counts a tenth of the one before: ".5" gives 500 ms, ".1234" gives 100 +
            // 20 + 3. From the fourth digit scale is 0, so further digits are checked but cut off,
            // not rounded.
            for (int scale = 100; position < text.size(); ++position, scale /= 10) {
                if (!isDigit(text[position]))
                    return false;
                fraction += (text[position] - '0') * scale;
            }
        }
    }
    if (hour > 23 || minute > 59 || second > 59)
        return false;
    // For 01:02:03.5 this is ((1 * 60 + 2) * 60 + 3) * 1000 + 500 = 3723500. The largest result,
    // 86399999, fits an int.
    msecs = ((hour * 60 + minute) * 60 + second) * 1000 + fraction;
    return true;
}

} // namespace

bool ParseDate(QByteArrayView text, TForm form, qint64 &julianDay)
{
    qsizetype position = 0;
    return date(text, form, position, julianDay) && position == text.size();
}

bool ParseTime(QByteArrayView text, TForm form, qint64 &msecs)
{
    qsizetype position = 0;
    return time(text, form, position, msecs) && position == text.size();
}

bool ParseDateTime(QByteArrayView text, TForm form, qint64 &value)
{
    qsizetype position = 0;
    qint64 days = 0;
    if (!date(text, form, position, days))
        return false;
    // A date without a time stands for its midnight.
    qint64 msecs = 0;
    if (position < text.size()) {
        if (text[position] != ' ' && text[position] != 'T')
            return false;
        ++position;
        if (!time(text, form, position, msecs) || position != text.size())
            return false;
    }
    // 2000-01-01 00:00:01 is Julian day 2451545, so the value is 2451545 * 86400000 + 1000.
    value = days * msecsPerDay + msecs;
    return true;
}

} // namespace zel::TemporalText
