#include "DataControlsFixture.h"
#include "support/WaitUntil.h"

#include <zel/platform/dbctrls/TDBGridColumn.h>
#include <zel/platform/dbctrls/TDBGridColumns.h>

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QStringList>
#include <QTableView>
#include <QTest>

namespace zel::test {
namespace {

// The failures that Qt's model checker reports, as warnings of its category.
QStringList modelFailures;

void collectModelFailures(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (type == QtWarningMsg && qstrcmp(context.category, "qt.modeltest") == 0)
        modelFailures << text;
}

// Qt's own checker of the QAbstractItemModel contract (QAbstractItemModelTester) watches the
// grid's model through what a user and a program do to the grid and its dataset: it checks
// every answer and every signal against what Qt documents for a model.
class DBGridModelContractTest : public DataControlsFixture
{
protected:
    void SetUp() override
    {
        DataControlsFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        modelFailures.clear();
        previous_ = qInstallMessageHandler(collectModelFailures);
        tester_ = std::make_unique<QAbstractItemModelTester>(
            grid_->View()->model(), QAbstractItemModelTester::FailureReportingMode::Warning);
        // The checker asks for more rows from inside its modelReset handler, before it marks the
        // reset as ended, and then takes the rows that come for an insertion inside the reset:
        // the view's own scrolling reads the packets here.
        tester_->setUseFetchMore(false);
    }
    void TearDown() override
    {
        tester_.reset();
        qInstallMessageHandler(previous_);
        DataControlsFixture::TearDown();
    }

    QtMessageHandler previous_ = nullptr;
    // Made last, so that it is freed before the grid whose model it watches.
    std::unique_ptr<QAbstractItemModelTester> tester_;
};

TEST_P(DBGridModelContractTest, TheGridsModelKeepsQtsModelContractThroughItsLife)
{
    // Rows read a packet at a time as the view scrolls.
    items_->Close();
    items_->SetPacketRecords(2);
    items_->Open();
    ClickCell(1, 1);
    ASSERT_TRUE(WaitUntil([&] { return items_->AllRowsRead(); }));

    // An edit typed and posted, another cancelled, an insert posted and one cancelled, a delete.
    TypeInGrid("Bravo");
    QTest::keyClick(grid_->View(), Qt::Key_Down);
    TypeInGrid("Zulu");
    QTest::keyClick(grid_->View(), Qt::Key_Escape);
    items_->SetRecNo(2);
    items_->Insert();
    items_->FieldByName("ID")->SetValue(6);
    items_->FieldByName("NAME")->SetValue("Foxtrot");
    items_->Post();
    items_->Append();
    items_->Cancel();
    items_->Last();
    items_->Delete();

    // A filter, an order, a check box column, columns of its own, and closing and opening.
    items_->SetFilter("ID > 2");
    items_->SetFiltered(true);
    items_->SetFiltered(false);
    items_->SetIndexFieldNames("NAME");
    TDBGridColumn *flag = grid_->Columns()->Add();
    flag->SetFieldName("ID");
    flag->SetValueChecked("1");
    flag->SetValueUnchecked("0");
    grid_->Columns()->Add()->SetFieldName("NAME");
    grid_->Columns()->Clear();
    items_->Close();
    items_->Open();

    EXPECT_TRUE(modelFailures.isEmpty()) << modelFailures.join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Databases, DBGridModelContractTest, testing::ValuesIn(TestDatabaseKinds()),
                         TestDatabaseKindName);

} // namespace
} // namespace zel::test
