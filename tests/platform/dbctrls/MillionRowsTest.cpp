/*
 * Loads a million generated records from an SQLite file into a client dataset and checks that a
 * grid shows them without copying them. SetUp builds the chain that records travel along:
 * database, query, provider, client dataset, data source, grid. The test then reads the grid's Qt
 * model directly and changes a record through the dataset to see the two agree. The data
 * components belong to one owner and the grid to its form, so the two groups are freed separately.
 */
#include <zel/platform/db/TClientDataSet.h>
#include <zel/platform/db/TDataSetProvider.h>
#include <zel/platform/db/TDataSource.h>
#include <zel/platform/db/TIBDatabase.h>
#include <zel/platform/db/TIBQuery.h>
#include <zel/platform/db/TIBTransaction.h>
#include <zel/platform/dbctrls/TDBGrid.h>
#include <zel/platform/ui/TForm.h>

#include <QSqlQuery>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>
#include <memory>

namespace zel::test {
namespace {

constexpr int Rows = 1000000;

// A grid over a million records read from SQLite, which makes them fastest.
class MillionRowsTest : public testing::Test
{
protected:
    // A fatal assertion here skips the test body, but TearDown still runs. It copes with a
    // half-built fixture because resetting an empty unique_ptr does nothing.
    void SetUp() override
    {
        ASSERT_TRUE(directory_.isValid());
        owner_ = std::make_unique<TComponent>(nullptr);
        auto *database = new TIBDatabase(owner_.get());
        database->SetDriverName("QSQLITE");
        database->Params()->Add("create=true");
        database->SetDatabaseName(directory_.filePath("million.sqlite"));
        auto *transaction = new TIBTransaction(owner_.get());
        transaction->SetDefaultDatabase(database);
        database->SetDefaultTransaction(transaction);
        database->Open();
        QSqlQuery sql(database->Connection());
        ASSERT_TRUE(sql.exec("CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY, NAME VARCHAR(20), "
                             "AMOUNT DOUBLE PRECISION)"));
        ASSERT_TRUE(sql.exec(QStringLiteral("INSERT INTO T WITH RECURSIVE N(I) AS (SELECT 1 UNION "
                                            "ALL SELECT I + 1 FROM N WHERE I < %1) SELECT I, "
                                            "'name ' || I, I / 4.0 FROM N")
                                 .arg(Rows)));
        auto *query = new TIBQuery(owner_.get());
        query->SetDatabase(database);
        auto *provider = new TDataSetProvider(owner_.get());
        provider->SetDataSet(query);
        items_ = new TClientDataSet(owner_.get());
        items_->SetProvider(provider);
        items_->SetCommandText("SELECT ID, NAME, AMOUNT FROM T ORDER BY ID");
        items_->Open();
        auto *source = new TDataSource(owner_.get());
        source->SetDataSet(items_);
        form_.reset(TComponent::Create<TForm>(nullptr));
        form_->SetBounds(0, 0, 500, 400);
        grid_ = new TDBGrid(form_.get());
        grid_->SetParent(form_.get());
        grid_->SetBounds(0, 0, 480, 360);
        grid_->SetDataSource(source);
        form_->Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form_->Widget()));
    }
    void TearDown() override
    {
        // The form goes first because its grid is attached to the data source, which owner_ frees.
        form_.reset();
        owner_.reset();
    }

    // Declared first and so destroyed last, when the components that use the database file inside
    // it are gone.
    QTemporaryDir directory_;
    std::unique_ptr<TComponent> owner_;
    std::unique_ptr<TForm> form_;
    TClientDataSet *items_ = nullptr;
    // Owned by the form, as items_ is by owner_; both pointers dangle after TearDown.
    TDBGrid *grid_ = nullptr;
};

TEST_F(MillionRowsTest, ModelAnswersForEveryRecordFromTheStoreItself)
{
    QAbstractItemModel *model = grid_->View()->model();
    ASSERT_EQ(model->rowCount(), Rows);
    // Model rows count from 0 and IDs from 1, so the last row, 999999, holds "name 1000000".
    EXPECT_EQ(model->index(Rows - 1, 1).data().toString(), QString("name %1").arg(Rows));
    EXPECT_EQ(model->index(499999, 0).data(Qt::EditRole).toInt(), 500000);

    items_->Last();
    EXPECT_EQ(grid_->View()->currentIndex().row(), Rows - 1);

    // A change made through the dataset shows at once: the model reads the records where they
    // are, it keeps no copy of them.
    items_->Edit();
    items_->FieldByName("NAME")->SetValue("changed");
    items_->Post();
    EXPECT_EQ(model->index(Rows - 1, 1).data().toString(), "changed");
    EXPECT_EQ(model->rowCount(), Rows);
}

} // namespace
} // namespace zel::test
