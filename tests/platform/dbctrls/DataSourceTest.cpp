/*
 * Checks that a TDataSource passes on its dataset's changes of state and data, and that the
 * controls are left empty when the dataset or the source is freed. The first test records what the
 * source's two events report while it works on the dataset. The others delete a component that is
 * still in use and then read the ones that pointed to it.
 */
#include "DataControlsFixture.h"

#include <QTableView>
#include <vector>

namespace zel::test {
namespace {

using DataSourceTest = DataControlsFixture;

TEST_P(DataSourceTest, TellsStateChangesAndDataChanges)
{
    // A vector: Qt 6.4 compares an emptied QList with an empty one through memcmp on a null
    // pointer, which the undefined-behaviour sanitizer stops.
    std::vector<TDataSetState> states;
    int dataChanges = 0;
    source_->OnStateChange = [&](TObject *sender) {
        EXPECT_EQ(sender, source_);
        states.push_back(source_->State());
    };
    source_->OnDataChange = [&](TObject *) { ++dataChanges; };

    struct Step
    {
        const char *what;
        std::function<void()> act;
        std::vector<TDataSetState> states;
        bool dataChanged;
    };
    // Each step starts from the state the one before left. Editing changes the state but no data,
    // and writing a field does the reverse. A disabled source reports dsInactive although its
    // dataset is still open, and a scroll during that time goes unreported.
    const std::vector<Step> steps = {
        {"scroll", [&] { items_->Next(); }, {}, true},
        {"edit", [&] { items_->Edit(); }, {dsEdit}, false},
        {"write a field", [&] { items_->FieldByName("NAME")->SetValue("x"); }, {}, true},
        {"post", [&] { items_->Post(); }, {dsBrowse}, true},
        {"disable", [&] { source_->SetEnabled(false); }, {dsInactive}, true},
        {"scroll while disabled", [&] { items_->Next(); }, {}, false},
        {"enable", [&] { source_->SetEnabled(true); }, {dsBrowse}, true},
        {"close", [&] { items_->Close(); }, {dsInactive}, true},
    };
    for (const Step &step : steps) {
        // Cleared before each step, so that only the events of that step are compared.
        states.clear();
        dataChanges = 0;
        step.act();
        EXPECT_EQ(states, step.states) << step.what;
        // Asks whether the change was told, not how many times.
        EXPECT_EQ(dataChanges > 0, step.dataChanged) << step.what;
    }
}

TEST_P(DataSourceTest, FreedDatasetLeavesTheControlsEmpty)
{
    delete items_;
    // The tests and helpers must not use the freed dataset through this pointer any more.
    items_ = nullptr;
    EXPECT_EQ(source_->DataSet(), nullptr);
    EXPECT_EQ(source_->State(), dsInactive);
    EXPECT_EQ(grid_->View()->model()->rowCount(), 0);
    EXPECT_EQ(edit_->Text(), "");
    EXPECT_FALSE(navigator_->ButtonEnabled(nbNext));
}

TEST_P(DataSourceTest, FreedDataSourceLeavesTheControlsWithoutOne)
{
    delete source_;
    source_ = nullptr;
    EXPECT_EQ(grid_->DataSource(), nullptr);
    EXPECT_EQ(navigator_->DataSource(), nullptr);
    EXPECT_EQ(edit_->DataSource(), nullptr);
    EXPECT_EQ(text_->DataSource(), nullptr);
    // The grid is empty although the dataset is still open, because it has lost its way to it.
    EXPECT_EQ(grid_->View()->model()->rowCount(), 0);
    EXPECT_EQ(edit_->Text(), "");
    EXPECT_FALSE(navigator_->ButtonEnabled(nbNext));
    // The dataset goes on without it.
    items_->Next();
    EXPECT_EQ(items_->RecNo(), 2);
}

INSTANTIATE_TEST_SUITE_P(Databases, DataSourceTest, testing::ValuesIn(TestDatabaseKinds()),
                         TestDatabaseKindName);

} // namespace
} // namespace zel::test
