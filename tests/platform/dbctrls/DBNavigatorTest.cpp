/*
 * Presses the navigator's buttons and types into a TDBEdit, then checks what this did to the
 * dataset and which buttons it left enabled. enabledButtons puts the state of the whole button row
 * into one string, so that a single comparison covers it. The steps within a test build on each
 * other, each starting where the one before left the dataset.
 */
#include "DataControlsFixture.h"

#include <QTableView>
#include <QTest>
#include <QToolButton>

namespace zel::test {
namespace {

using DBNavigatorTest = DataControlsFixture;

QString enabledButtons(const TDBNavigator &navigator)
{
    // Indexed by the button's number, so the names must keep the order of TNavigateBtn from
    // nbFirst to nbRefresh, with nbFirst as 0. A button added to that range needs its name here
    // too.
    static const char *names[] = {"first",  "prior", "next", "last",   "insert",
                                  "delete", "edit",  "post", "cancel", "refresh"};
    QStringList enabled;
    for (int i = nbFirst; i <= nbRefresh; ++i)
        if (navigator.Button(TNavigateBtn(i))->isEnabled())
            enabled << names[i];
    return enabled.join(' ');
}

TEST_P(DBNavigatorTest, ButtonsFollowTheDatasetsState)
{
    struct Step
    {
        const char *what;
        std::function<void()> act;
        const char *enabled;
    };
    // Movement is possible only towards records that exist: on the first record First and Prior
    // are off, on the last Next and Last. While editing only Post and Cancel remain, and a closed
    // dataset leaves none.
    const std::vector<Step> steps = {
        {"opened on the first record", [] {}, "next last insert delete edit refresh"},
        {"next", [&] { navigator_->Button(nbNext)->click(); },
         "first prior next last insert delete edit refresh"},
        {"last", [&] { navigator_->Button(nbLast)->click(); },
         "first prior insert delete edit refresh"},
        {"edit", [&] { navigator_->Button(nbEdit)->click(); }, "post cancel"},
        {"cancel", [&] { navigator_->Button(nbCancel)->click(); },
         "first prior insert delete edit refresh"},
        {"closed", [&] { items_->Close(); }, ""},
    };
    for (const Step &step : steps) {
        step.act();
        EXPECT_EQ(enabledButtons(*navigator_), step.enabled) << step.what;
    }
}

// On the last record read, Next and Last stay enabled while records remain to be read, and reach
// them.
TEST_P(DBNavigatorTest, NextAndLastReachTheRecordsNotReadYet)
{
    grid_->SetDataSource(nullptr); // it would read the records it has room for
    items_->Close();
    items_->SetPacketRecords(2);
    items_->Open();
    // Goes to record 2, the last of the first packet. Three of the five records are still unread,
    // so Next and Last must not be disabled yet.
    items_->Next();
    ASSERT_EQ(items_->RecordCount(), 2);
    EXPECT_EQ(enabledButtons(*navigator_), "first prior next last insert delete edit refresh");
    navigator_->Button(nbNext)->click();
    EXPECT_EQ(items_->RecNo(), 3);
    navigator_->Button(nbLast)->click();
    EXPECT_EQ(items_->RecNo(), 5);
    EXPECT_EQ(enabledButtons(*navigator_), "first prior insert delete edit refresh");
}

TEST_P(DBNavigatorTest, ButtonsMoveAndEditTheDataset)
{
    navigator_->Button(nbNext)->click();
    EXPECT_EQ(items_->RecNo(), 2);
    navigator_->Button(nbEdit)->click();
    items_->FieldByName("NAME")->SetValue("Bravo");
    navigator_->Button(nbPost)->click();
    EXPECT_EQ(items_->State(), dsBrowse);
    EXPECT_EQ(items_->ChangeCount(), 1);
    EXPECT_EQ(CellText(1, 1), "Bravo");

    // Deletes record 2, the one just posted. The fixture has turned confirmation off, so no dialog
    // comes up.
    navigator_->Button(nbDelete)->click();
    EXPECT_EQ(items_->RecordCount(), 4);
    EXPECT_EQ(grid_->View()->model()->rowCount(), 4);
    // Until this call the edit and the deletion exist only in the client dataset; the count in the
    // database drops to 4 with it.
    EXPECT_EQ(items_->ApplyUpdates(0), 0);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM ITEMS").toInt(), 4);

    // Added behind the dataset's back, so only a refresh can show it. The rows are ordered by ID,
    // which puts 9 last, at row 4.
    Exec("INSERT INTO ITEMS VALUES (9, 'India', 90, NULL)");
    navigator_->Button(nbRefresh)->click();
    EXPECT_EQ(grid_->View()->model()->rowCount(), 5);
    EXPECT_EQ(CellText(4, 1), "India");
}

TEST_P(DBNavigatorTest, DBEditTypingEditsTheFieldAndEscapeCancels)
{
    edit_->SetFocus();
    // Puts the cursor after the text, so that the digit is appended to the name.
    QTest::keyClick(edit_->Widget(), Qt::Key_End);
    QTest::keyClicks(edit_->Widget(), "2");
    EXPECT_EQ(items_->State(), dsEdit);
    EXPECT_EQ(items_->FieldByName("NAME")->AsString(), "Alpha2");
    EXPECT_EQ(CellText(0, 1), "Alpha2");
    QTest::keyClick(edit_->Widget(), Qt::Key_Escape);
    EXPECT_EQ(items_->State(), dsBrowse);
    EXPECT_EQ(edit_->Text(), "Alpha");

    QTest::keyClicks(edit_->Widget(), "3");
    // A click made by the program does not move the focus, so the typed text has to reach the
    // field without the edit being left first.
    navigator_->Button(nbPost)->click();
    EXPECT_EQ(items_->FieldByName("NAME")->AsString(), "Alpha3");
    EXPECT_EQ(items_->ChangeCount(), 1);
}

INSTANTIATE_TEST_SUITE_P(Databases, DBNavigatorTest, testing::ValuesIn(TestDatabaseKinds()),
                         TestDatabaseKindName);

} // namespace
} // namespace zel::test
