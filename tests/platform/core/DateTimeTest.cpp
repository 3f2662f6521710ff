/*
 * Checks a date and time value held as one floating-point number: whole days counted from 30
 * December 1899, with the time of day as the fraction. Most tests walk a table of inputs and
 * expected results, first through encoding and decoding, then through conversion to and from Qt's
 * types, and finally through pattern formatting. The clock and the format settings are
 * process-wide state, so a test that replaces either must put it back before the next one runs.
 * Formatting tests pass their own settings unless the process settings are what they examine.
 */
#include <zel/platform/core/Clock.h>
#include <zel/platform/core/DateTime.h>
#include <zel/platform/core/Exceptions.h>
#include <zel/platform/core/TFormatSettings.h>

#include <gtest/gtest.h>

#include <iomanip>
#include <limits>
#include <tuple>

namespace zel {
namespace {

// Goes through ComposeDateTime instead of adding the two parts, because before day zero the time
// counts away from zero. 29 December 1899 at 06:00 is -1 and 0.25, which must give -1.25; plain
// addition would give -0.75.
TDateTime At(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
             int msec = 0)
{
    return ComposeDateTime(EncodeDate(year, month, day), EncodeTime(hour, minute, second, msec));
}

struct DateCase
{
    int year, month, day;
    TDateTime serial;
};

TEST(DateTime, EncodesAndDecodesCalendarDates)
{
    // Serial 0 is 30 December 1899 and earlier days are negative. The rows for 1900 show that it
    // has no 29 February: 28 February is 60 and 1 March is 61. The first and last rows of the
    // range, 1 January of year 1 and 31 December 9999, are the calendar's limits.
    const DateCase cases[] = {
        {1899, 12, 30, 0},       {1899, 12, 29, -1},   {1899, 12, 31, 1},    {1900, 1, 1, 2},
        {1900, 2, 28, 60},       {1900, 3, 1, 61},     {2000, 2, 29, 36585}, {2008, 7, 1, 39630},
        {2008, 7, 31, 39660},    {2023, 2, 28, 44985}, {2024, 2, 29, 45351}, {1, 1, 1, -693593},
        {9999, 12, 31, 2958465},
    };
    for (const DateCase &c : cases) {
        SCOPED_TRACE(testing::Message() << c.year << '-' << c.month << '-' << c.day);
        EXPECT_EQ(EncodeDate(c.year, c.month, c.day), c.serial);
        int year = 0, month = 0, day = 0;
        DecodeDate(c.serial, year, month, day);
        EXPECT_EQ(year, c.year);
        EXPECT_EQ(month, c.month);
        EXPECT_EQ(day, c.day);
    }
}

TEST(DateTime, RefusesDatesThatDoNotExist)
{
    // Besides days and months out of range, the table holds 29 February of two common years and
    // the years just outside the limits, 0 and 10000.
    const int cases[][3] = {{2023, 2, 29}, {1900, 2, 29}, {2024, 2, 30}, {2024, 4, 31},
                            {2024, 13, 1}, {2024, 0, 1},  {2024, 1, 0},  {0, 1, 1},
                            {10000, 1, 1}, {-5, 1, 1}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c[0] << '-' << c[1] << '-' << c[2]);
        // A refused date must leave the output as it was; 42 is there to show any write.
        TDateTime untouched = 42;
        EXPECT_FALSE(TryEncodeDate(c[0], c[1], c[2], untouched));
        EXPECT_EQ(untouched, 42);
        try {
            EncodeDate(c[0], c[1], c[2]);
            ADD_FAILURE() << "no exception";
        } catch (const EConvertError &e) {
            EXPECT_TRUE(e.Message().startsWith("Invalid argument to date encode")) << e.what();
        }
    }
}

TEST(DateTime, KnowsLeapYears)
{
    // Century years are leap only when divisible by 400, so 1900 and 2100 are not while 1600, 2000
    // and 2400 are.
    const std::pair<int, bool> cases[] = {{2000, true},  {1900, false}, {2024, true}, {2023, false},
                                          {2100, false}, {2400, true},  {1600, true}, {4, true}};
    for (const auto &[year, leap] : cases) {
        EXPECT_EQ(IsLeapYear(year), leap) << year;
        EXPECT_EQ(DaysInMonth(year, 2), leap ? 29 : 28) << year;
    }
}

TEST(DateTime, AddingOneDayCrossesMonthAndYearEnds)
{
    // Each row is a start date followed by the date expected one day later. The 1899 row steps
    // from -1 to 0, so the sum also has to hold across the change of sign.
    const int cases[][6] = {{2008, 12, 31, 2009, 1, 1}, {2024, 2, 28, 2024, 2, 29},
                            {2023, 2, 28, 2023, 3, 1},  {1900, 2, 28, 1900, 3, 1},
                            {2000, 2, 28, 2000, 2, 29}, {1899, 12, 29, 1899, 12, 30},
                            {2008, 7, 31, 2008, 8, 1}};
    for (const auto &c : cases) {
        int year = 0, month = 0, day = 0;
        DecodeDate(EncodeDate(c[0], c[1], c[2]) + 1, year, month, day);
        EXPECT_EQ(std::make_tuple(year, month, day), std::make_tuple(c[3], c[4], c[5]))
            << c[0] << '-' << c[1] << '-' << c[2];
    }
}

struct MomentCase
{
    TDateTime value;
    int year, month, day, hour, minute, second, msec;
};

TEST(DateTime, DecodesDateAndTimeOfDayOnBothSidesOfDayZero)
{
    // The integer part picks the day and the size of the fraction picks the time, whatever the
    // sign: -1.75 is day -1 at 18:00. In the 2008 row, 50706007 milliseconds are 14 hours, 5
    // minutes, 6 seconds and 7 milliseconds. The last row is the latest millisecond the calendar
    // holds, which must not round up out of range.
    const MomentCase cases[] = {
        {0.5, 1899, 12, 30, 12, 0, 0, 0},
        {-1.25, 1899, 12, 29, 6, 0, 0, 0},
        {-1.75, 1899, 12, 29, 18, 0, 0, 0},
        {-2.0, 1899, 12, 28, 0, 0, 0, 0},
        // The integer part is 0, so this is day zero at noon, as the platform has it.
        {-0.5, 1899, 12, 30, 12, 0, 0, 0},
        {39660 + 50706007 / 86400000.0, 2008, 7, 31, 14, 5, 6, 7},
        // A time that rounds up to midnight belongs to the next calendar day, also before day 0.
        {39660 + 86399999.6 / 86400000.0, 2008, 8, 1, 0, 0, 0, 0},
        {-1 - 86399999.6 / 86400000.0, 1899, 12, 30, 0, 0, 0, 0},
        {2958465 + 86399999 / 86400000.0, 9999, 12, 31, 23, 59, 59, 999},
    };
    for (const MomentCase &c : cases) {
        // With the default six digits, values that differ only in their time of day would print
        // alike.
        SCOPED_TRACE(testing::Message() << std::setprecision(17) << c.value);
        // The time parts start at -1 because 0 is an expected result, so a part left unwritten is
        // noticed.
        int year = 0, month = 0, day = 0, hour = -1, minute = -1, second = -1, msec = -1;
        DecodeDate(c.value, year, month, day);
        DecodeTime(c.value, hour, minute, second, msec);
        EXPECT_EQ(std::make_tuple(year, month, day), std::make_tuple(c.year, c.month, c.day));
        EXPECT_EQ(std::make_tuple(hour, minute, second, msec),
                  std::make_tuple(c.hour, c.minute, c.second, c.msec));
        // ToQDate has to round to the millisecond just as DecodeDate does, or the rows close to
        // midnight would land a day apart.
        EXPECT_EQ(ToQDate(c.value), QDate(c.year, c.month, c.day));
    }
}

TEST(DateTime, ComposesAndTruncatesLikeThePlatform)
{
    EXPECT_EQ(At(1899, 12, 29, 6), -1.25);
    EXPECT_EQ(At(1899, 12, 28, 18), -2.75);
    EXPECT_EQ(At(1899, 12, 30, 6), 0.25);
    EXPECT_EQ(At(2008, 7, 31, 12), 39660.5);
    // The cut is towards zero, not down: -1.25 gives -1, where rounding down would give -2. A time
    // within half a millisecond of midnight is carried into the next day first, so the last value
    // gives 39661.
    EXPECT_EQ(DateOf(-1.25), -1);
    EXPECT_EQ(DateOf(39660.75), 39660);
    EXPECT_EQ(DateOf(39660 + 86399999.6 / 86400000.0), 39661);
}

TEST(DateTime, EncodesTimesOfDay)
{
    EXPECT_EQ(EncodeTime(0, 0, 0, 0), 0);
    EXPECT_EQ(EncodeTime(12, 0, 0, 0), 0.5);
    EXPECT_EQ(EncodeTime(18, 0, 0, 0), 0.75);
    int hour, minute, second, msec;
    // The last millisecond of the day must survive the round trip without being rounded up to
    // midnight.
    DecodeTime(EncodeTime(23, 59, 59, 999), hour, minute, second, msec);
    EXPECT_EQ(std::make_tuple(hour, minute, second, msec), std::make_tuple(23, 59, 59, 999));

    const int invalid[][4] = {{24, 0, 0, 0},   {0, 60, 0, 0}, {0, 0, 60, 0},
                              {0, 0, 0, 1000}, {-1, 0, 0, 0}, {0, 0, 0, -1}};
    for (const auto &c : invalid) {
        // An encoded time of day is below 1, so 7 cannot be mistaken for a result.
        TDateTime untouched = 7;
        EXPECT_FALSE(TryEncodeTime(c[0], c[1], c[2], c[3], untouched));
        EXPECT_EQ(untouched, 7);
        EXPECT_THROW(EncodeTime(c[0], c[1], c[2], c[3]), EConvertError);
    }
}

TEST(DateTime, RefusesValuesOutsideTheCalendar)
{
    // NaN compares false with both limits, so a check that only asks whether a value is too small
    // or too large would let it through. 2958466 and -693594 are the first whole days beyond
    // either end.
    const TDateTime cases[] = {std::numeric_limits<double>::quiet_NaN(),
                               std::numeric_limits<double>::infinity(),
                               2958466.0,
                               -693594.0,
                               1e300,
                               2958465.9999999999};
    for (TDateTime value : cases) {
        int a, b, c, d;
        EXPECT_THROW(DecodeDate(value, a, b, c), EConvertError) << value;
        EXPECT_THROW(DecodeTime(value, a, b, c, d), EConvertError) << value;
        EXPECT_THROW(FormatDateTime("dd/mm/yyyy", value), EConvertError) << value;
    }
}

TEST(DateTime, ConvertsToAndFromQtLocalTime)
{
    const TDateTime value = At(2008, 7, 31, 14, 5, 6, 7);
    const QDateTime local(QDate(2008, 7, 31), QTime(14, 5, 6, 7), Qt::LocalTime);
    EXPECT_EQ(ToQDateTime(value), local);
    EXPECT_EQ(ToQDateTime(value).timeSpec(), Qt::LocalTime);
    EXPECT_EQ(FromQDateTime(local), value);
    // The same instant given in UTC must come back as local wall-clock time; taking its fields as
    // they stand would shift the result by the zone's offset.
    EXPECT_EQ(FromQDateTime(local.toUTC()), value);
    EXPECT_EQ(FromQDate(QDate(2008, 7, 31)), 39660);

    const QDateTime beforeDayZero(QDate(1899, 12, 29), QTime(6, 0), Qt::LocalTime);
    EXPECT_EQ(FromQDateTime(beforeDayZero), -1.25);
    EXPECT_EQ(ToQDateTime(-1.25), beforeDayZero);

    EXPECT_THROW(FromQDate(QDate()), EConvertError);
    // Qt accepts the year 10000, so this refusal comes from the calendar's own limit and not from
    // an invalid QDate.
    EXPECT_THROW(FromQDate(QDate(10000, 1, 1)), EConvertError);
    EXPECT_THROW(FromQDateTime(QDateTime()), EConvertError);
}

QDateTime LocalMoment(int year, int month, int day, int hour, int minute, int second)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second), Qt::LocalTime);
}

TEST(Clock, DateAndNowFollowAnInstalledClock)
{
    {
        TClockOverride clock([] { return LocalMoment(2008, 7, 31, 14, 5, 30); });
        EXPECT_EQ(Now(), At(2008, 7, 31, 14, 5, 30));
        EXPECT_EQ(Date(), EncodeDate(2008, 7, 31));
        {
            // Overrides nest: when this one goes out of scope, the outer clock applies again, not
            // the system clock.
            TClockOverride inner([] { return LocalMoment(1899, 12, 29, 6, 0, 0); });
            EXPECT_EQ(Now(), -1.25);
            EXPECT_EQ(Date(), -1);
        }
        EXPECT_EQ(Date(), EncodeDate(2008, 7, 31));
    }
    // Back on the system clock: the same day as Qt's, unless midnight passed in between.
    const TDateTime before = FromQDate(QDate::currentDate());
    const TDateTime today = Date();
    EXPECT_GE(today, before);
    EXPECT_LE(today, FromQDate(QDate::currentDate()));
}

TEST(Clock, SetClockHoldsUntilReset)
{
    // Unlike TClockOverride, this lasts beyond the scope. The checks before ResetClock are EXPECT,
    // which carry on after a failure; an ASSERT there could return early and leave later tests
    // with this clock.
    SetClock([] { return LocalMoment(2024, 2, 29, 23, 59, 59); });
    EXPECT_EQ(Date(), EncodeDate(2024, 2, 29));
    EXPECT_EQ(FormatDateTime("yyyy-mm-dd hh:nn:ss", Now()), "2024-02-29 23:59:59");
    ResetClock();
    // The installed moment lies one second before this limit, so the check passes only once the
    // real clock is back.
    EXPECT_GT(Now(), EncodeDate(2024, 3, 1));
}

// Starts from the C locale so that day and month names do not depend on the machine; only the
// separators vary.
TFormatSettings SettingsWithSeparators(const QString &date, const QString &time = ":")
{
    TFormatSettings settings(QLocale::c());
    settings.SetDateSeparator(date);
    settings.SetTimeSeparator(time);
    return settings;
}

struct FormatCase
{
    const char *pattern;
    const char *dateSeparator;
    TDateTime value;
    const char *expected;
};

TEST(FormatDateTime, SpeaksThePatternLanguage)
{
    const TDateTime july31 = At(2008, 7, 31, 14, 5, 6, 7);
    const TDateTime july1 = At(2008, 7, 1, 9, 3, 2, 0);
    // "/" stands for the date separator, while "-" and "." are copied as they are. "mm" means
    // minutes when it follows an hour, even past quoted text ("14 h 05"), but the month once
    // another field comes between ("14 31 07"). An am/pm marker turns the hour to the 12-hour
    // form, so 00:30 becomes 12:30 AM, and the marker's case is kept. A quote left open runs to
    // the end of the pattern.
    const FormatCase cases[] = {
        {"mm-dd-yyyy", "/", july1, "07-01-2008"},
        {"mm-dd-yyyy", ".", EncodeDate(2008, 8, 1), "08-01-2008"},
        {"dd/mm/yyyy", "/", july1, "01/07/2008"},
        {"dd/mm/yyyy", ".", july1, "01.07.2008"},
        {"dd/mm/yyyy", "-", july1, "01-07-2008"},
        {"dd/mm/yyyy", "", july1, "01072008"},
        {"d/m/yy", "/", july1, "1/7/08"},
        {"dd.mm.yyyy", "/", july31, "31.07.2008"},
        {"ddmmyy\"_\"hh\"H\"nn", "/", july31, "310708_14H05"},
        {"DD/MM/YYYY HH:NN:SS", "/", july31, "31/07/2008 14:05:06"},
        {"hh:mm", "/", july31, "14:05"},
        {"h:m:s", "/", july1, "9:3:2"},
        {"hh\" h \"mm", "/", july31, "14 h 05"},
        {"hh dd mm", "/", july31, "14 31 07"},
        {"hh:nn:ss.zzz", "/", july31, "14:05:06.007"},
        {"s.z", "/", july31, "6.7"},
        {"'dd' \"mm\" dd", "/", july31, "dd mm 31"},
        {"'it''s'", "/", july31, "its"},
        {"dd 'rest", "/", july31, "31 rest"},
        {"yyyy yy y", "/", EncodeDate(2000, 3, 1), "2000 00 00"},
        {"yyyy", "/", EncodeDate(1, 1, 1), "0001"},
        {"h:nn am/pm", "/", july31, "2:05 pm"},
        {"hh:nn AM/PM", "/", At(2008, 7, 31, 0, 30), "12:30 AM"},
        {"h A/P", "/", At(2008, 7, 31, 12, 0), "12 P"},
        {"h a/p", "/", july1, "9 a"},
        {"ddd dd mmm yyyy", "/", july31, "Thu 31 Jul 2008"},
        {"dddd d mmmm", "/", EncodeDate(2008, 7, 6), "Sunday 6 July"},
        {"dd/mm/yyyy hh:nn", "/", -1.25, "29/12/1899 06:00"},
        {"dd/mm/yyyy hh:nn:ss.zzz", "/", 39660 + 86399999.6 / 86400000.0,
         "01/08/2008 00:00:00.000"},
        {"[dd] #yyyy!", "/", july31, "[31] #2008!"},
    };
    for (const FormatCase &c : cases) {
        EXPECT_EQ(FormatDateTime(c.pattern, c.value, SettingsWithSeparators(c.dateSeparator)),
                  QString::fromUtf8(c.expected))
            << c.pattern << " with date separator \"" << c.dateSeparator << '"';
    }
}

TEST(FormatDateTime, UsesTheTimeSeparator)
{
    EXPECT_EQ(FormatDateTime("hh:nn", At(2008, 7, 31, 14, 5), SettingsWithSeparators("/", ".")),
              "14.05");
    EXPECT_EQ(FormatDateTime("hh:nn", At(2008, 7, 31, 14, 5), SettingsWithSeparators("/", "")),
              "1405");
}

TEST(FormatDateTime, ReadsTheProcessSettingsAndTheirOverride)
{
    // This is a copy taken before the override, so it still holds the old separators when they are
    // compared at the end.
    const TFormatSettings original = FormatSettings();
    {
        TFormatSettingsOverride override(SettingsWithSeparators("."));
        EXPECT_EQ(FormatDateTime("dd/mm/yyyy", EncodeDate(2008, 7, 31)), "31.07.2008");
        // Changes the settings in force through the returned reference. The next call has to see
        // the change at once, and the end of the scope has to discard it.
        FormatSettings().SetDateSeparator("");
        EXPECT_EQ(FormatDateTime("dd/mm/yyyy", EncodeDate(2008, 7, 31)), "31072008");
    }
    EXPECT_EQ(FormatSettings().DateSeparator(), original.DateSeparator());
    EXPECT_EQ(FormatSettings().TimeSeparator(), original.TimeSeparator());
}

TEST(FormatSettings, DerivesSeparatorsFromTheLocale)
{
    // A time separator need not be punctuation: fr_CA has the letter "h".
    const struct
    {
        const char *locale, *date, *time;
    } cases[] = {
        // Qt's C locale names the month ("d MMM yyyy"): the traditional "/" stands in.
        {"C", "/", ":"},     {"en_US", "/", ":"}, {"fr_FR", "/", ":"},
        {"de_DE", ".", ":"}, {"sv_SE", "-", ":"}, {"fi_FI", ".", "."},
        {"hu_HU", ".", ":"}, {"fr_CA", "-", "h"}, {"bg_BG", ".", ":"},
    };
    for (const auto &c : cases) {
        const TFormatSettings settings{QLocale(QString::fromLatin1(c.locale))};
        EXPECT_EQ(settings.DateSeparator(), c.date) << c.locale;
        EXPECT_EQ(settings.TimeSeparator(), c.time) << c.locale;
    }
    // The process settings are expected to match the system locale, which holds only if earlier
    // tests have restored what they changed.
    const TFormatSettings system{QLocale::system()};
    EXPECT_EQ(FormatSettings().DateSeparator(), system.DateSeparator());
    EXPECT_EQ(FormatSettings().TimeSeparator(), system.TimeSeparator());
}

TEST(FormatSettings, NumberSeparatorsAndTheFullYearDateFormComeFromTheLocale)
{
    // The date forms use Qt's notation, where the month is "MM", not the lower-case one
    // FormatDateTime reads. The French thousand separator is a no-break space, which does not
    // equal an ordinary one.
    const struct
    {
        const char *locale;
        QString decimal, thousand, date;
    } cases[] = {
        {"fr_FR", ",", "\u00A0", "dd/MM/yyyy"},
        {"en_US", ".", ",", "M/d/yyyy"},
        {"de_DE", ",", ".", "dd.MM.yyyy"},
        // Qt's C locale names the month in its short form: the numeric form stands in.
        {"C", ".", ",", "dd/MM/yyyy"},
    };
    for (const auto &c : cases) {
        const QLocale locale(QString::fromLatin1(c.locale));
        const TFormatSettings settings{locale};
        EXPECT_EQ(settings.DecimalSeparator(), c.decimal) << c.locale;
        EXPECT_EQ(settings.ThousandSeparator(), c.thousand) << c.locale;
        EXPECT_EQ(FullYearDateFormat(locale), c.date) << c.locale;
    }
}

TEST(FormatSettings, NamesComeFromTheLocale)
{
    // The settings are passed in the call, so the French names appear whatever locale the process
    // runs under.
    const TFormatSettings french{QLocale(QLocale::French, QLocale::France)};
    EXPECT_EQ(FormatDateTime("dddd d mmmm yyyy", EncodeDate(2008, 7, 6), french),
              QString::fromUtf8("dimanche 6 juillet 2008"));
    EXPECT_EQ(FormatDateTime("dddd d mmmm yyyy", EncodeDate(2008, 2, 29), french),
              QString::fromUtf8("vendredi 29 février 2008"));
}

} // namespace
} // namespace zel
