/*
 * Checks the program's form as its stored description builds it: property values, the SQL and text
 * its controls produce, its window, and the bytes it writes back. The fixture creates the global
 * Form1 before each of its tests under a fixed clock and deletes it afterwards, so no test sees
 * another's changes. The last test stands outside the fixture, because there the end of the form
 * is itself the subject.
 */
#include "Unit1.h"

#include <support/ModalCloser.h>
#include <support/WaitUntil.h>

#include <zel/platform/core/Clock.h>
#include <zel/platform/core/TFormatSettings.h>
#include <zel/platform/core/TMemoryStream.h>
#include <zel/platform/core/TResourceStream.h>
#include <zel/platform/ui/TApplication.h>

#include <QApplication>
#include <QPointer>
#include <QWidget>
#include <gtest/gtest.h>

using namespace zel;

namespace {

// Creates Form1 as the program does, on a known day, and frees it at the end of the test.
class Form1Test : public testing::Test
{
protected:
    // As a member it is in place before SetUp creates the form and outlasts TearDown, so date
    // fields that start on today get 15 July 2008. A day above 12 also keeps month-first and
    // day-first texts apart in the expectations.
    const TClockOverride clock{[] { return QDateTime(QDate(2008, 7, 15), QTime(9, 30)); }};

    void SetUp() override
    {
        Application->CreateForm(Form1);
        ASSERT_NE(Form1, nullptr);
    }
    void TearDown() override
    {
        delete Form1;
        // A stale pointer would pass the null check in the next SetUp even if CreateForm had
        // assigned nothing.
        Form1 = nullptr;
    }
};

QList<QWidget *> visibleWindows()
{
    QList<QWidget *> windows;
    // Qt also lists top-level widgets that were created but never shown, so hidden ones are left
    // out.
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (widget->isVisible())
            windows.append(widget);
    return windows;
}

} // namespace

TEST_F(Form1Test, DescriptionBindsTheFieldsAndGivesTheStoredValues)
{
    EXPECT_EQ(Form1->Caption(), QStringLiteral("Form1"));
    EXPECT_EQ(Form1->Left(), 440);
    EXPECT_EQ(Form1->Top(), 361);
    EXPECT_EQ(Form1->Width(), 654);
    EXPECT_EQ(Form1->Height(), 352);
    // These are assertions rather than expectations because the lines below go through both
    // pointers.
    ASSERT_NE(Form1->ZELCheckBox1, nullptr);
    ASSERT_NE(Form1->SkinData1, nullptr);
    TZELCheckBox &box = *Form1->ZELCheckBox1;
    EXPECT_EQ(box.Owner(), Form1);
    EXPECT_EQ(box.Parent(), Form1);
    EXPECT_EQ(box.Caption(), QStringLiteral("ZELCheckBox1"));
    EXPECT_EQ(QRect(box.Left(), box.Top(), box.Width(), box.Height()), QRect(192, 56, 97, 17));
    EXPECT_EQ(box.TabOrder(), 0);
    EXPECT_FALSE(box.Checked());
    EXPECT_TRUE(box.Enabled());
    EXPECT_TRUE(box.SQLclauseTrue().isEmpty());
    EXPECT_TRUE(box.SQLclauseFalse().isEmpty());
    EXPECT_FALSE(Form1->SkinData1->Active());
    EXPECT_EQ(Form1->SkinData1->Skin3rd()->Count(), 118);
    EXPECT_FALSE(Form1->ComponentState().testFlag(csLoading));
}

TEST_F(Form1Test, DateRangePanelAtItsStoredPlaceWithBothDatesOnToday)
{
    ASSERT_NE(Form1->ZELDateBetweenPanel1, nullptr);
    TZELDateBetweenPanel &panel = *Form1->ZELDateBetweenPanel1;
    EXPECT_EQ(panel.Owner(), Form1);
    EXPECT_EQ(panel.Parent(), Form1);
    EXPECT_EQ(panel.BoundsRect(), QRect(208, 160, 240, 30));
    EXPECT_EQ(panel.TabOrder(), 1);
    EXPECT_EQ(Form1->ZELCheckBox1->TabOrder(), 0);
    EXPECT_EQ(panel.BevelOuter(), bvNone);
    EXPECT_EQ(panel.Caption(), QStringLiteral("ZELDateBetweenPanel1"));
    EXPECT_TRUE(panel.Fieldname().isEmpty());
    EXPECT_EQ(panel.FieldLabel(), QStringLiteral("Période"));
    EXPECT_TRUE(panel.Enabled());
    EXPECT_FALSE(panel.OnDateChange);
    ASSERT_EQ(panel.ControlCount(), 4) << "the children come from the constructor alone";
    // The stored size is the constructor's: loading moved no child.
    EXPECT_EQ(panel.EditDebut()->Left(), 30);
    EXPECT_EQ(panel.EditFin()->Left(), 140);
    EXPECT_EQ(panel.LabelDebut()->Left(), 7);
    EXPECT_EQ(panel.LabelFin()->Left(), 124);
    EXPECT_EQ(panel.EditDebut()->Date(), EncodeDate(2008, 7, 15));
    EXPECT_EQ(panel.EditFin()->Date(), EncodeDate(2008, 7, 15));

    // The criteria text takes its date separator from the format settings; fixing it here keeps
    // the expected text the same on every machine. The override stays in force until the end of
    // the test.
    TFormatSettings slash(QLocale::c());
    slash.SetDateSeparator(QStringLiteral("/"));
    const TFormatSettingsOverride settings(slash);
    // The range is half open: the end date 15 July becomes "before 16 July", so every time of day
    // on the last day is included. The gaps before the operators are where the field name would
    // stand, which is empty here. The clause puts the month first, the text below the day.
    EXPECT_EQ(panel.GetSQLClause(false), QStringLiteral("( >= '07-15-2008' AND  < '07-16-2008')"));
    EXPECT_EQ(panel.GetCriteriaText(QStringLiteral(", ")),
              QStringLiteral("Période du 15/07/2008 au 15/07/2008, "));
    QString sql;
    Form1->ZELCheckBox1->AddSQLClause(sql);
    panel.AddSQLClause(sql);
    EXPECT_EQ(sql, QStringLiteral("( >= '07-15-2008' AND  < '07-16-2008')"))
        << "the form's check box adds nothing, so the range enters bare";
}

TEST_F(Form1Test, CommandDataSetIsThirdClosedAndHandlesItsReconcileErrors)
{
    ASSERT_NE(Form1->ZELClientDataSet1, nullptr);
    TZELClientDataSet &data = *Form1->ZELClientDataSet1;
    EXPECT_EQ(data.Owner(), Form1);
    // Indexes count from 0, so the third component has index 2.
    EXPECT_EQ(data.ComponentIndex(), 2);
    EXPECT_EQ(Form1->SkinData1->ComponentIndex(), 3);
    EXPECT_EQ(data.DesignLeft(), 112);
    EXPECT_EQ(data.DesignTop(), 128);
    EXPECT_FALSE(data.Active());
    EXPECT_TRUE(data.CommitEachAction());
    EXPECT_FALSE(data.DefaultReconcileError());
    EXPECT_FALSE(data.IdKeyOnly());
    EXPECT_TRUE(data.GetText().isEmpty());
    EXPECT_TRUE(data.CommandText().isEmpty());
    EXPECT_EQ(data.Params()->Count(), 0);
    EXPECT_EQ(data.Aggregates()->Count(), 0);
    EXPECT_EQ(data.DataSetProvider(), nullptr);
    EXPECT_EQ(data.SourceDataSet(), nullptr);
    EXPECT_EQ(data.SourceIBDataSet(), nullptr);
    EXPECT_EQ(data.GetDataSet(), &data);

    // Its own handler is installed: it keeps the message and leaves the action as offered.
    ASSERT_TRUE(data.OnReconcileError);
    EReconcileError error(QStringLiteral("Record not found or changed by another user"), 0);
    TReconcileAction action = raCancel;
    // Made before the handler is called, so that a dialog opened by it would be counted.
    test::ModalCloser closer;
    // The handler is called directly with a made-up error, so no failed update is needed. The
    // action is passed in and out: it goes in as raCancel and has to come back unchanged.
    data.OnReconcileError(&data, error, ukModify, action);
    EXPECT_EQ(data.LastReconcileError(), error.Message());
    EXPECT_EQ(action, raCancel);
    EXPECT_EQ(closer.Count(), 0) << "no dialog without DefaultReconcileError";
}

TEST_F(Form1Test, WritingTheFormBackGivesTheStoredDescription)
{
    TResourceStream stored(QStringLiteral("TFORM1"));
    TMemoryStream written;
    written.WriteComponent(Form1);
    // Nothing touches the form between loading and writing, so a property lost, added, reordered
    // or changed on the way in or out shows up as a difference in the bytes.
    EXPECT_EQ(written.Bytes(), stored.Bytes());
}

TEST_F(Form1Test, OneWindowAtItsStoredOuterGeometry)
{
    Form1->Show();
    // The window may become visible only after events have been processed, so the test waits for
    // it and then takes a fresh list; checking for exactly one window comes before windows[0] is
    // used.
    ASSERT_TRUE(test::WaitUntil([] { return !visibleWindows().isEmpty(); }));
    const QList<QWidget *> windows = visibleWindows();
    ASSERT_EQ(windows.size(), 1);
    EXPECT_EQ(windows[0]->windowTitle(), QStringLiteral("Form1"));
    // The stored position and size are those of the whole window with its frame, so frameGeometry
    // is compared and not the client area.
    EXPECT_EQ(windows[0]->frameGeometry(), QRect(440, 361, 654, 352));
}

TEST_F(Form1Test, ClauseAndTextOfTheFormsCheckBox)
{
    TZELCheckBox &box = *Form1->ZELCheckBox1;
    // Both clause texts of this box are empty, so neither state yields any SQL; the criteria text
    // still names the box by its caption, but only while it is checked.
    for (const bool checked : {false, true}) {
        box.SetChecked(checked);
        EXPECT_TRUE(box.GetSQLClause(false).isEmpty());
        EXPECT_TRUE(box.GetSQLClause(true).isEmpty());
        EXPECT_EQ(box.GetCriteriaText(QStringLiteral(", ")),
                  checked ? QStringLiteral("ZELCheckBox1, ") : QString());
    }
    // The loop ends with the box checked, so the empty text below comes from disabling it alone.
    box.SetEnabled(false);
    EXPECT_TRUE(box.GetCriteriaText(QStringLiteral(", ")).isEmpty());
}

TEST(Form1Run, ClosingTheWindowEndsRunAndFreesTheFormWithItsComponents)
{
    Application->CreateForm(Form1);
    ASSERT_NE(Form1, nullptr);
    // A QPointer turns null when its object is destroyed. They are all taken now, while the form
    // can still be asked for its components; endDate reaches one level deeper, to a control inside
    // the panel.
    QPointer<TComponent> box = Form1->ZELCheckBox1;
    QPointer<TComponent> skin = Form1->SkinData1;
    QPointer<TComponent> data = Form1->ZELClientDataSet1;
    QPointer<TComponent> range = Form1->ZELDateBetweenPanel1;
    QPointer<TComponent> endDate = Form1->ZELDateBetweenPanel1->EditFin();
    QPointer<TComponent> form = Form1;
    // Queued before Run and carried out once the event loop is turning; without it Run would wait
    // for a user to close the window.
    QTimer::singleShot(0, [] { Form1->Close(); });
    Application->Run();
    // If the form is already gone, the pointer is null and the delete does nothing; otherwise the
    // form is freed here. Either way its components have to be gone afterwards.
    delete form.data();
    EXPECT_TRUE(box.isNull());
    EXPECT_TRUE(skin.isNull());
    EXPECT_TRUE(data.isNull());
    EXPECT_TRUE(range.isNull());
    EXPECT_TRUE(endDate.isNull());
}
