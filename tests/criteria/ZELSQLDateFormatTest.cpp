/*
 * Pins the two quoted date texts, month first and year first, that ZELSQLDate writes and the range
 * panel puts into its SQL. The first test checks single dates, the second how the texts of
 * neighbouring days sort, and the last what the panel builds from its two edits after each change
 * of format.
 */
#include <zel/criteria/ZELDateTimePanels.h>
#include <zel/criteria/ZELSQLDateFormat.h>

#include <gtest/gtest.h>

using namespace zel;

TEST(ZELSQLDateFormat, WritesTheDateInEachForm)
{
    // The quotes are part of the text, and the year is padded to four digits: year 99 gives 0099.
    const struct
    {
        const char *what;
        TDateTime value;
        QString interBase;
        QString iso;
    } cases[] = {
        {"a summer day", EncodeDate(2008, 7, 1), "'07-01-2008'", "'2008-07-01'"},
        {"the time of day left out", EncodeDate(2024, 2, 29) + EncodeTime(18, 45, 0, 0),
         "'02-29-2024'", "'2024-02-29'"},
        {"the last day of a year", EncodeDate(2023, 12, 31), "'12-31-2023'", "'2023-12-31'"},
        {"a year of two digits", EncodeDate(99, 3, 4), "'03-04-0099'", "'0099-03-04'"},
        {"before 1899-12-30", ComposeDateTime(EncodeDate(1601, 1, 1), 0.5), "'01-01-1601'",
         "'1601-01-01'"},
        {"the last date of all", EncodeDate(9999, 12, 31), "'12-31-9999'", "'9999-12-31'"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(ZELSQLDate(c.value, sdfInterBase), c.interBase) << c.what;
        EXPECT_EQ(ZELSQLDate(c.value, sdfISO), c.iso) << c.what;
    }
}

// What SQLite relies on: a range compares texts, and only the ISO texts sort as their dates do.
TEST(ZELSQLDateFormat, OnlyTheIsoTextsSortAsTheirDates)
{
    // The days must cross a new year to turn this false: '12-31-2023' sorts after '01-01-2024',
    // while within one year the month-first texts sort correctly.
    bool interBaseSorts = true;
    for (TDateTime day = EncodeDate(2023, 1, 1); day < EncodeDate(2025, 1, 1); day += 1) {
        EXPECT_LT(ZELSQLDate(day, sdfISO), ZELSQLDate(day + 1, sdfISO))
            << FormatDateTime("yyyy-mm-dd", day).toStdString();
        interBaseSorts =
            interBaseSorts && ZELSQLDate(day, sdfInterBase) < ZELSQLDate(day + 1, sdfInterBase);
    }
    EXPECT_FALSE(interBaseSorts);
}

TEST(ZELSQLDateFormat, TheRangePanelWritesItsClauseInItsFormat)
{
    TZELDateBetweenPanel panel(nullptr);
    panel.SetFieldname("DT");
    panel.EditDebut()->SetDate(EncodeDate(2008, 7, 1));
    panel.EditFin()->SetDate(EncodeDate(2008, 12, 31));
    // The clause stops before the day after the end date, so that times during 2008-12-31 still
    // match DT < 2009-01-01; the end text alone keeps the date as entered.
    const struct
    {
        TZELSQLDateFormat format;
        QString clause, start, end;
    } cases[] = {
        {sdfInterBase, "(DT >= '07-01-2008' AND DT < '01-01-2009')", "'07-01-2008'",
         "'12-31-2008'"},
        {sdfISO, "(DT >= '2008-07-01' AND DT < '2009-01-01')", "'2008-07-01'", "'2008-12-31'"},
    };
    EXPECT_EQ(panel.SQLDateFormat(), sdfInterBase);
    for (const auto &c : cases) {
        panel.SetSQLDateFormat(c.format);
        EXPECT_EQ(panel.GetSQLClause(true), " AND " + c.clause) << c.format;
        EXPECT_EQ(panel.SQLDateDebut(), c.start) << c.format;
        EXPECT_EQ(panel.SQLdateFin(), c.end) << c.format;
        QString sql;
        // Added to an empty text, the clause comes without the leading AND.
        panel.AddSQLClause(sql);
        EXPECT_EQ(sql, c.clause) << c.format;
    }
}
