/*
 * Checks the date range panel without showing it: how it is built, the SQL and the description it
 * derives from its two dates, and how it is stored in a form. The clause runs from the start date
 * up to, but not including, the day after the end date, in fixed month-day-year literals, while
 * the description follows the date separator in force. Overrides of the clock and of the format
 * settings hold today's date and the separator still, so the expected texts can be written out.
 * The last test writes a form, inspects its text, reads it into a second form and writes that
 * again.
 */
#include <zel/criteria/ZELDateTimePanels.h>
#include <zel/platform/core/Clock.h>
#include <zel/platform/core/ObjectBinaryToText.h>
#include <zel/platform/core/TFormatSettings.h>
#include <zel/platform/core/TMemoryStream.h>
#include <zel/platform/ui/TForm.h>

#include <gtest/gtest.h>

using namespace zel;

namespace {

const QString periode = QStringLiteral("Période");

// Starts from the C locale, so the separator under test does not mix with the machine's regional
// settings.
TFormatSettings withDateSeparator(const QString &separator)
{
    TFormatSettings settings(QLocale::c());
    settings.SetDateSeparator(separator);
    return settings;
}

struct RangeCase
{
    const char *what;
    QString fieldname;
    QString fieldLabel;
    TDateTime start;
    TDateTime end;
    // The upper bound is the day after end, compared with <, so times during the last day still
    // match.
    QString clause; // bare
    QString text;   // with the suffix ", "
    QString sqlStart;
    // The end date itself, quoted, and not the day after it that the clause uses.
    QString sqlEnd;
};

// Turns a stored binary form into its text form, in which a test can look up and compare single
// properties.
QString imageText(const QByteArray &image)
{
    TMemoryStream binary(image);
    TMemoryStream text;
    ObjectBinaryToText(binary, text);
    return QString::fromUtf8(text.Bytes());
}

} // namespace

TEST(ZELDateBetweenPanel, BuildsItsRowOfLabelsAndDatesOnToday)
{
    // A fixed evening clock: the pickers must start on the date alone, without the 18:45.
    const TClockOverride clock([] { return QDateTime(QDate(2024, 2, 29), QTime(18, 45)); });
    TZELDateBetweenPanel panel(nullptr);
    EXPECT_EQ(panel.BoundsRect(), QRect(0, 0, 240, 30));
    EXPECT_TRUE(panel.Caption().isEmpty());
    EXPECT_EQ(panel.BevelOuter(), bvNone);
    EXPECT_TRUE(panel.Fieldname().isEmpty());
    EXPECT_EQ(panel.FieldLabel(), periode);
    EXPECT_FALSE(panel.OnDateChange);

    // The dates first, then the labels, all owned by the panel and placed on it.
    ASSERT_EQ(panel.ControlCount(), 4);
    EXPECT_EQ(panel.Controls(0), panel.EditDebut());
    EXPECT_EQ(panel.Controls(1), panel.EditFin());
    EXPECT_EQ(panel.Controls(2), panel.LabelDebut());
    EXPECT_EQ(panel.Controls(3), panel.LabelFin());
    ASSERT_EQ(panel.ComponentCount(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(panel.Components(i), panel.Controls(i)) << i;

    for (TZELdateEdit *edit : {panel.EditDebut(), panel.EditFin()}) {
        EXPECT_EQ(edit->Date(), EncodeDate(2024, 2, 29));
        EXPECT_EQ(edit->Top(), 5);
        EXPECT_EQ(edit->Width(), 90);
        EXPECT_TRUE(edit->Enabled());
    }
    EXPECT_EQ(panel.EditDebut()->Left(), 30);
    EXPECT_EQ(panel.EditFin()->Left(), 140);

    const struct
    {
        TLabel *label;
        int left;
        const char *caption;
    } labels[] = {{panel.LabelDebut(), 7, "du"}, {panel.LabelFin(), 124, "au"}};
    for (const auto &l : labels) {
        EXPECT_EQ(l.label->Left(), l.left);
        EXPECT_EQ(l.label->Top(), 8);
        EXPECT_EQ(l.label->Caption(), QString::fromLatin1(l.caption));
        EXPECT_EQ(l.label->Tag(), -1);
        EXPECT_TRUE(l.label->AutoSize());
    }
    // Measured from the automatic width, so the check depends on the caption's font: the first
    // label starts at 7 and must end before 30.
    EXPECT_LT(panel.LabelDebut()->Left() + panel.LabelDebut()->Width(), panel.EditDebut()->Left())
        << "the label stands in front of its date";
    EXPECT_LT(panel.LabelFin()->Left() + panel.LabelFin()->Width(), panel.EditFin()->Left());
}

TEST(ZELDateBetweenPanel, ClauseAndDescriptionOfTheRange)
{
    // Pins the separator for the descriptions, which otherwise follow the settings in force.
    const TFormatSettingsOverride slash(withDateSeparator(QStringLiteral("/")));
    const QString dt = QStringLiteral("DT");
    const TDateTime july1 = EncodeDate(2008, 7, 1);
    const TDateTime july31 = EncodeDate(2008, 7, 31);
    // Each end date moves on by one calendar day for the clause: 31 July gives 08-01, 31 December
    // gives 01-01 of the next year, and 28 February gives 02-29 in 2024 but 03-01 in 2023. A time
    // of 23:59:59.999 is cut off, so it does not push the bound to 2 August. An inverted range is
    // written as it stands. Without a label the description uses the field name, and without
    // either it begins with a blank.
    const RangeCase cases[] = {
        {"July 2008", dt, periode, july1, july31, "(DT >= '07-01-2008' AND DT < '08-01-2008')",
         "Période du 01/07/2008 au 31/07/2008, ", "'07-01-2008'", "'07-31-2008'"},
        {"times of day set from code", dt, periode, july1 + 0.75,
         july31 + EncodeTime(23, 59, 59, 999), "(DT >= '07-01-2008' AND DT < '08-01-2008')",
         "Période du 01/07/2008 au 31/07/2008, ", "'07-01-2008'", "'07-31-2008'"},
        {"one day", dt, periode, july1, july1, "(DT >= '07-01-2008' AND DT < '07-02-2008')",
         "Période du 01/07/2008 au 01/07/2008, ", "'07-01-2008'", "'07-01-2008'"},
        {"ending on 31 December", dt, periode, EncodeDate(2008, 12, 1), EncodeDate(2008, 12, 31),
         "(DT >= '12-01-2008' AND DT < '01-01-2009')", "Période du 01/12/2008 au 31/12/2008, ",
         "'12-01-2008'", "'12-31-2008'"},
        {"ending on 28 February 2023", dt, periode, EncodeDate(2023, 2, 1), EncodeDate(2023, 2, 28),
         "(DT >= '02-01-2023' AND DT < '03-01-2023')", "Période du 01/02/2023 au 28/02/2023, ",
         "'02-01-2023'", "'02-28-2023'"},
        {"ending on 28 February 2024", dt, periode, EncodeDate(2024, 2, 1), EncodeDate(2024, 2, 28),
         "(DT >= '02-01-2024' AND DT < '02-29-2024')", "Période du 01/02/2024 au 28/02/2024, ",
         "'02-01-2024'", "'02-28-2024'"},
        {"ending on 29 February 2024", dt, periode, EncodeDate(2024, 2, 1), EncodeDate(2024, 2, 29),
         "(DT >= '02-01-2024' AND DT < '03-01-2024')", "Période du 01/02/2024 au 29/02/2024, ",
         "'02-01-2024'", "'02-29-2024'"},
        {"inverted", dt, periode, july31, july1, "(DT >= '07-31-2008' AND DT < '07-02-2008')",
         "Période du 31/07/2008 au 01/07/2008, ", "'07-31-2008'", "'07-01-2008'"},
        {"no field name",
         {},
         periode,
         july1,
         july31,
         "( >= '07-01-2008' AND  < '08-01-2008')",
         "Période du 01/07/2008 au 31/07/2008, ",
         "'07-01-2008'",
         "'07-31-2008'"},
        {"no field label",
         dt,
         {},
         july1,
         july31,
         "(DT >= '07-01-2008' AND DT < '08-01-2008')",
         "DT du 01/07/2008 au 31/07/2008, ",
         "'07-01-2008'",
         "'07-31-2008'"},
        {"neither",
         {},
         {},
         july1,
         july31,
         "( >= '07-01-2008' AND  < '08-01-2008')",
         " du 01/07/2008 au 31/07/2008, ",
         "'07-01-2008'",
         "'07-31-2008'"},
        {"before 1899-12-30", dt, periode, ComposeDateTime(EncodeDate(1601, 1, 1), 0.5),
         ComposeDateTime(EncodeDate(1899, 12, 28), 0.75),
         "(DT >= '01-01-1601' AND DT < '12-29-1899')", "Période du 01/01/1601 au 28/12/1899, ",
         "'01-01-1601'", "'12-28-1899'"},
    };
    // The last row holds negative day numbers, counted from 30 December 1899. The time of day
    // extends away from zero there, so 28 December at 18:00 is -2.75, and the cut to a whole day
    // must give -2; rounding down would land on 27 December.
    for (const RangeCase &c : cases) {
        TZELDateBetweenPanel panel(nullptr);
        panel.SetFieldname(c.fieldname);
        panel.SetFieldLabel(c.fieldLabel);
        panel.EditDebut()->SetDateTime(c.start);
        panel.EditFin()->SetDateTime(c.end);
        EXPECT_EQ(panel.GetSQLClause(false), c.clause) << c.what;
        EXPECT_EQ(panel.GetSQLClause(true), QStringLiteral(" AND ") + c.clause) << c.what;
        EXPECT_EQ(panel.GetCriteriaText(QStringLiteral(", ")), c.text) << c.what;
        // The suffix is appended as given, so an empty one yields the same text less the two
        // characters of ", ".
        EXPECT_EQ(panel.GetCriteriaText(QString()), c.text.chopped(2)) << c.what;
        EXPECT_EQ(panel.SQLDateDebut(), c.sqlStart) << c.what;
        EXPECT_EQ(panel.SQLdateFin(), c.sqlEnd) << c.what;
        EXPECT_EQ(panel.property("SQLDateDebut").toString(), c.sqlStart) << c.what;
        EXPECT_EQ(panel.property("SQLdateFin").toString(), c.sqlEnd) << c.what;
        EXPECT_EQ(panel.EditDebut()->Date(), c.start) << "reading changes no date: " << c.what;
        EXPECT_EQ(panel.EditFin()->Date(), c.end) << c.what;
    }
}

// The range ends before the day after its end date, which the last date of all does not have: the
// clause is refused with a reason instead of a conversion error about a day number.
TEST(ZELDateBetweenPanel, AnEndOnTheLastDateIsRefusedWithAReason)
{
    TZELDateBetweenPanel panel(nullptr);
    panel.SetFieldname("DT");
    panel.EditDebut()->SetDateTime(EncodeDate(2024, 1, 1));
    panel.EditFin()->SetDateTime(EncodeDate(9999, 12, 31));
    // Caught by hand because the wording is tested: it must name the chosen end date and not
    // 2958466, the day number that follows 31 December 9999.
    try {
        panel.GetSQLClause(false);
        FAIL() << "a clause ending after 9999";
    } catch (const EConvertError &error) {
        EXPECT_TRUE(error.Message().contains("31/12/9999")) << error.Message().toStdString();
        EXPECT_FALSE(error.Message().contains("2958466")) << error.Message().toStdString();
    }
    // One day earlier is the last end date that works, since its following day is still
    // representable.
    panel.EditFin()->SetDateTime(EncodeDate(9999, 12, 30));
    EXPECT_EQ(panel.GetSQLClause(false), "(DT >= '01-01-2024' AND DT < '12-31-9999')");
}

TEST(ZELDateBetweenPanel, ANewPanelYieldsTodayToTomorrow)
{
    // One minute before the year ends, so tomorrow falls in the next year. The field name is still
    // empty and leaves a gap before each operator.
    const TClockOverride clock([] { return QDateTime(QDate(2023, 12, 31), QTime(23, 59)); });
    TZELDateBetweenPanel panel(nullptr);
    EXPECT_EQ(panel.GetSQLClause(false), QStringLiteral("( >= '12-31-2023' AND  < '01-01-2024')"));
}

TEST(ZELDateBetweenPanel, AddsItsClauseBareFirstAndWithAndAfterAnother)
{
    TZELDateBetweenPanel panel(nullptr);
    panel.SetFieldname(QStringLiteral("DT"));
    panel.EditDebut()->SetDate(EncodeDate(2008, 7, 1));
    panel.EditFin()->SetDate(EncodeDate(2008, 7, 31));
    QString sql;
    panel.AddSQLClause(sql);
    EXPECT_EQ(sql, QStringLiteral("(DT >= '07-01-2008' AND DT < '08-01-2008')"));
    QString more = QStringLiteral("A = 1");
    panel.AddSQLClause(more);
    EXPECT_EQ(more, QStringLiteral("A = 1 AND (DT >= '07-01-2008' AND DT < '08-01-2008')"));
    QString through = QStringLiteral("A = 1");
    AddClause(through, &panel);
    EXPECT_EQ(through, more);
}

TEST(ZELDateBetweenPanel, DescriptionFollowsTheUsersDateSeparatorButSqlKeepsHyphens)
{
    const struct
    {
        QString separator;
        QString text;
    } cases[] = {
        {QStringLiteral("."), QStringLiteral("Période du 01.07.2008 au 31.07.2008")},
        {QStringLiteral("-"), QStringLiteral("Période du 01-07-2008 au 31-07-2008")},
        {QString(), QStringLiteral("Période du 01072008 au 31072008")},
        {QStringLiteral("/"), QStringLiteral("Période du 01/07/2008 au 31/07/2008")},
    };
    // One panel serves all the separators, so a separator remembered from construction or from an
    // earlier call would fail.
    TZELDateBetweenPanel panel(nullptr);
    panel.SetFieldname(QStringLiteral("DT"));
    panel.EditDebut()->SetDate(EncodeDate(2008, 7, 1));
    panel.EditFin()->SetDate(EncodeDate(2008, 7, 31));
    for (const auto &c : cases) {
        const TFormatSettingsOverride settings(withDateSeparator(c.separator));
        EXPECT_EQ(panel.GetCriteriaText(QString()), c.text) << c.separator.toStdString();
        // The SQL literal keeps its month-day-year order and hyphens, so a change of the user's
        // display format never alters the query.
        EXPECT_EQ(panel.GetSQLClause(false),
                  QStringLiteral("(DT >= '07-01-2008' AND DT < '08-01-2008')"))
            << c.separator.toStdString();
        EXPECT_EQ(panel.SQLdateFin(), QStringLiteral("'07-31-2008'"));
    }
}

TEST(ZELDateBetweenPanel, DisablingReachesBothDatesButNotTheLabelsNorTheTexts)
{
    TZELDateBetweenPanel panel(nullptr);
    panel.SetFieldname(QStringLiteral("DT"));
    // Taken while enabled, for comparison below: unlike the check box, a disabled range still
    // yields its clause and description.
    const QString clause = panel.GetSQLClause(true);
    const QString text = panel.GetCriteriaText(QStringLiteral(", "));
    const QString sqlStart = panel.SQLDateDebut();
    for (const bool enabled : {false, true}) {
        panel.SetEnabled(enabled);
        EXPECT_EQ(panel.Enabled(), enabled);
        EXPECT_EQ(panel.EditDebut()->Enabled(), enabled);
        EXPECT_EQ(panel.EditFin()->Enabled(), enabled);
        EXPECT_TRUE(panel.LabelDebut()->Enabled());
        EXPECT_TRUE(panel.LabelFin()->Enabled());
        EXPECT_EQ(panel.GetSQLClause(true), clause);
        EXPECT_EQ(panel.GetCriteriaText(QStringLiteral(", ")), text);
        EXPECT_EQ(panel.SQLDateDebut(), sqlStart);
    }
    // A stored Enabled reaches the dates through the same setter.
    panel.setProperty("Enabled", false);
    EXPECT_FALSE(panel.EditDebut()->Enabled());
    EXPECT_FALSE(panel.EditFin()->Enabled());
}

TEST(ZELDateBetweenPanel, StoresItsPanelValuesAndNamesButNeitherItsDatesNorItsChildren)
{
    // Today differs from the dates set below, so the dates found after loading tell whether they
    // came from the stream or from the constructor.
    const TClockOverride clock([] { return QDateTime(QDate(2024, 2, 29), QTime(9, 0)); });
    TForm form(nullptr);
    form.SetName(QStringLiteral("Form1"));
    // The form owns the panel, so it deletes it, and the copy read later can be searched for it by
    // name.
    auto *panel = new TZELDateBetweenPanel(&form);
    panel->SetName(QStringLiteral("Range"));
    panel->SetParent(&form);
    panel->SetBounds(208, 160, 240, 30);
    panel->SetFieldname(QStringLiteral("DT"));
    panel->SetEnabled(false);
    panel->OnDateChange = [](TObject *) {};
    panel->EditDebut()->SetDate(EncodeDate(2008, 7, 1));
    panel->EditFin()->SetDate(EncodeDate(2008, 7, 31));
    TMemoryStream stream;
    stream.WriteComponent(&form);
    const QByteArray image = stream.Bytes();

    const QString text = imageText(image);
    // Two blanks of indent mark a direct child of the form, and the next end at that indent closes
    // it; the slice stops before that line.
    const qsizetype from = text.indexOf(QStringLiteral("  object Range"));
    ASSERT_GE(from, 0) << text.toStdString();
    const qsizetype to = text.indexOf(QStringLiteral("\n  end\n"), from);
    // The list must be complete: a stored date, handler or child object would add lines. Caption
    // holds the name because SetName filled the empty caption, and the é of the default label is
    // written as character code 233.
    EXPECT_EQ(text.mid(from, to - from), QStringLiteral("  object Range: TZELDateBetweenPanel\n"
                                                        "    Left = 208\n"
                                                        "    Top = 160\n"
                                                        "    Width = 240\n"
                                                        "    Height = 30\n"
                                                        "    BevelOuter = bvNone\n"
                                                        "    Caption = 'Range'\n"
                                                        "    Enabled = False\n"
                                                        "    TabOrder = 0\n"
                                                        "    Fieldname = 'DT'\n"
                                                        "    FieldLabel = 'P'#233'riode'"));

    TForm read(nullptr);
    TMemoryStream input(image);
    // Fills the existing form; the panel is created by class name from the stream, and its
    // constructor builds the four children.
    input.ReadComponent(&read);
    auto *loaded =
        qobject_cast<TZELDateBetweenPanel *>(read.FindComponent(QStringLiteral("Range")));
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->ControlCount(), 4) << "the children come from the constructor alone";
    EXPECT_EQ(loaded->ComponentCount(), 4);
    EXPECT_EQ(loaded->Fieldname(), QStringLiteral("DT"));
    EXPECT_EQ(loaded->FieldLabel(), periode);
    EXPECT_EQ(loaded->EditDebut()->Left(), 30) << "the stored size moves no child";
    EXPECT_FALSE(loaded->EditDebut()->Enabled());
    EXPECT_FALSE(loaded->EditFin()->Enabled());
    EXPECT_EQ(loaded->EditDebut()->Date(), EncodeDate(2024, 2, 29));
    EXPECT_EQ(loaded->EditFin()->Date(), EncodeDate(2024, 2, 29));
    // Writing the copy again gives the same bytes, so a load and save changes nothing in the
    // stored form.
    TMemoryStream again;
    again.WriteComponent(&read);
    EXPECT_EQ(again.Bytes(), image);
}
