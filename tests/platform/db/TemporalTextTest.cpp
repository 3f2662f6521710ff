/*
 * Checks how TemporalText turns text into numbers: a date becomes its Julian day, a time the
 * milliseconds since midnight, and both together the day times msecsPerDay plus those
 * milliseconds. Each text in the table is parsed once as Stored and once as Typed, because the
 * typed form also takes texts that the stored form refuses. A second test covers a date alone and
 * a time alone.
 */
#include <zel/platform/db/private/TemporalText.h>

#include <QDate>
#include <gtest/gtest.h>

namespace zel::test {
namespace {

using TemporalText::TForm;

struct TTextCase
{
    const char *text;
    bool stored; // read as a stored date and time
    bool typed;  // read as typed
    QDate date;
    int msecs = 0;
};

// One set of rules: what SQLite keeps reads both ways; what only a user types reads as typed.
TEST(TemporalTextTest, StoredAndTypedFormsOfADateAndTime)
{
    // The times are worked out by hand: 13:05 is 13 * 3600 + 5 * 60 = 47100 seconds, so 47100000
    // ms. A date without a time counts as midnight.
    const TTextCase cases[] = {
        {"2024-02-29", true, true, QDate(2024, 2, 29)},
        {"2024-02-29 13:05", true, true, QDate(2024, 2, 29), 47100000},
        {"2024-02-29T13:05:09", true, true, QDate(2024, 2, 29), 47109000},
        {"2024-02-29 13:05:09.5", true, true, QDate(2024, 2, 29), 47109500},
        {"2024-02-29 13:05:09.123456", true, true, QDate(2024, 2, 29), 47109123},
        {"2024-2-9", false, true, QDate(2024, 2, 9)},
        {"29/02/2024", false, true, QDate(2024, 2, 29)},
        {"9.2.2024 7:05", false, true, QDate(2024, 2, 9), 25500000},
        {"2024-02-29 13:05:09,5", false, true, QDate(2024, 2, 29), 47109500},
        {"2023-02-29", false, false, {}},
        {"2024-02-29 24:00", false, false, {}},
        {"2024-02-29 13:60", false, false, {}},
        {"2024-02-29 13:05:09.", false, false, {}},
        {"2024-02-29x", false, false, {}},
        {"24-02-29", false, false, {}},
        {"", false, false, {}},
    };
    for (const TTextCase &item : cases) {
        SCOPED_TRACE(item.text);
        for (const TForm form : {TForm::Stored, TForm::Typed}) {
            const bool expected = form == TForm::Stored ? item.stored : item.typed;
            // No case expects -1, so a parser that reports success without setting the value fails
            // here.
            qint64 value = -1;
            EXPECT_EQ(TemporalText::ParseDateTime(item.text, form, value), expected);
            if (expected) {
                EXPECT_EQ(value, item.date.toJulianDay() * TemporalText::msecsPerDay + item.msecs);
            }
        }
    }
}

TEST(TemporalTextTest, ADateAndATimeAlone)
{
    qint64 value = 0;
    EXPECT_TRUE(TemporalText::ParseDate("1858-11-17", TForm::Stored, value));
    // This date is Julian day 2400001.
    EXPECT_EQ(value, QDate(1858, 11, 17).toJulianDay());
    EXPECT_FALSE(TemporalText::ParseDate("1858-11-17 10:00", TForm::Stored, value));
    EXPECT_TRUE(TemporalText::ParseTime("23:59:59.999", TForm::Stored, value));
    EXPECT_EQ(value, 86399999);
    EXPECT_FALSE(TemporalText::ParseTime("7:05", TForm::Stored, value));
    EXPECT_TRUE(TemporalText::ParseTime("7:05", TForm::Typed, value));
    EXPECT_EQ(value, 25500000);
}

} // namespace
} // namespace zel::test
