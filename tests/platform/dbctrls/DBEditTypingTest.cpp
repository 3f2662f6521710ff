/*
 * Types two letters into an edit bound to the NAME field and checks that neither is lost when the
 * first one switches the dataset to editing.
 */
#include "DataControlsFixture.h"

#include "support/WaitUntil.h"

#include <QTest>

namespace zel::test {
namespace {

using DBEditTypingTest = DataControlsFixture;

TEST_P(DBEditTypingTest, EveryKeyTypedOnABrowsedRecordIsKept)
{
    edit_->SetFocus();
    ASSERT_TRUE(WaitUntil([&] { return edit_->Focused(); }));
    // Moves the cursor behind Alpha, so the letters are appended.
    QTest::keyClick(edit_->Widget(), Qt::Key_End);
    // The first key puts the dataset in edit state.
    QTest::keyClicks(edit_->Widget(), "XY");
    EXPECT_EQ(items_->State(), dsEdit);
    EXPECT_EQ(edit_->Text(), "AlphaXY");
    EXPECT_EQ(items_->FieldByName("NAME")->AsString(), "AlphaXY");
}

INSTANTIATE_TEST_SUITE_P(Databases, DBEditTypingTest, testing::ValuesIn(TestDatabaseKinds()),
                         TestDatabaseKindName);

} // namespace
} // namespace zel::test
