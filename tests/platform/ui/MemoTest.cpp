/*
 * Types into a memo on a shown form and checks its text, its list of lines, its length limit and
 * the settings it hands to the Qt widget beneath. Keys go to the widget as a user's would, while
 * the setters and the Lines list stand for changes made by code. SetUp waits for the memo to have
 * the focus, which the Tab test needs as its starting point.
 */
#include <support/WaitUntil.h>

#include <zel/platform/ui/TEdit.h>
#include <zel/platform/ui/TForm.h>
#include <zel/platform/ui/TMemo.h>

#include <QApplication>
#include <QPlainTextEdit>
#include <QTest>

#include <gtest/gtest.h>

using namespace zel;
using namespace zel::test;

namespace {

// A shown form holding a memo and an edit after it.
class MemoTest : public testing::Test
{
protected:
    void SetUp() override
    {
        form_.SetBounds(100, 100, 400, 300);
        memo_ = new TMemo(&form_);
        memo_->SetParent(&form_);
        memo_->SetBounds(8, 8, 200, 100);
        // Counts the notifications, so tests can check how many a series of keys caused.
        memo_->OnChange = [this](TObject *) { ++changes_; };
        edit_ = new TEdit(&form_);
        edit_->SetParent(&form_);
        edit_->SetBounds(8, 120, 200, 21);
        form_.Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form_.Widget()));
        memo_->SetFocus();
        ASSERT_TRUE(WaitUntil([&] { return memo_->Focused(); }));
    }

    // Owns the memo and the edit, which are therefore not deleted here.
    TForm form_{nullptr};
    TMemo *memo_ = nullptr;
    TEdit *edit_ = nullptr;
    int changes_ = 0;
};

TEST_F(MemoTest, EnterStartsALineTabLeavesAndLinesFollowTheText)
{
    QTest::keyClicks(memo_->Widget(), "un");
    QTest::keyClick(memo_->Widget(), Qt::Key_Return);
    QTest::keyClicks(memo_->Widget(), "deux");
    EXPECT_EQ(memo_->Text(), "un\ndeux");
    EXPECT_EQ(memo_->Lines()->ToStringList(), (QStringList{"un", "deux"}));
    // Two letters, Return and four letters make 7.
    EXPECT_EQ(changes_, 7) << "one change per key";
    QTest::keyClick(memo_->Widget(), Qt::Key_Tab);
    EXPECT_TRUE(WaitUntil([&] { return edit_->Focused(); }));
    EXPECT_EQ(memo_->Text(), "un\ndeux") << "Tab is no character of the memo";

    // Indexes start at 0. The lines go from un, deux to un, milieu, deux, then lose un and gain
    // fin at the end.
    memo_->Lines()->Insert(1, "milieu");
    memo_->Lines()->Delete(0);
    memo_->Lines()->Add("fin");
    EXPECT_EQ(memo_->Text(), "milieu\ndeux\nfin");
    memo_->Lines()->Clear();
    EXPECT_EQ(memo_->Lines()->Count(), 0);
    EXPECT_EQ(memo_->Text(), "");
}

TEST_F(MemoTest, MaxLengthBoundsWhatTheUserTypes)
{
    memo_->SetMaxLength(5);
    QTest::keyClicks(memo_->Widget(), "abcdefg");
    EXPECT_EQ(memo_->Text(), "abcde");
    // With the cursor at the start of a full memo, a typed x is refused and does not push out the
    // last letter. Delete then removes the a, which leaves four characters and room for the x.
    QTest::keyClick(memo_->Widget(), Qt::Key_Home);
    QTest::keyClicks(memo_->Widget(), "x");
    EXPECT_EQ(memo_->Text(), "abcde") << "a key typed in the middle of a full memo";
    QTest::keyClick(memo_->Widget(), Qt::Key_Delete);
    QTest::keyClicks(memo_->Widget(), "x");
    EXPECT_EQ(memo_->Text(), "xbcde");
    memo_->SetText("longer than five");
    EXPECT_EQ(memo_->Text(), "longer than five") << "code is not bounded";
}

TEST_F(MemoTest, ReadOnlyWordWrapAndScrollBarsReachTheWidget)
{
    auto *edit = static_cast<QPlainTextEdit *>(memo_->Widget());
    EXPECT_EQ(edit->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    EXPECT_EQ(edit->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    memo_->SetWordWrap(false);
    memo_->SetScrollBars(ssBoth);
    EXPECT_EQ(edit->lineWrapMode(), QPlainTextEdit::NoWrap);
    EXPECT_EQ(edit->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(edit->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    // Going from both bars to the vertical one must also switch the horizontal one off again.
    memo_->SetScrollBars(ssVertical);
    EXPECT_EQ(edit->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);

    memo_->SetReadOnly(true);
    QTest::keyClicks(memo_->Widget(), "abc");
    EXPECT_EQ(memo_->Text(), "");
    // Neither the refused keys nor the settings changed above count as a change of text.
    EXPECT_EQ(changes_, 0);
}

} // namespace
