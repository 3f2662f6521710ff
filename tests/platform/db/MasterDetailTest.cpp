/*
 * Edits orders and their lines in two linked client datasets and checks what the user sees, what
 * the change logs hold and what reaches the database. Changes stay in the datasets until
 * ApplyUpdates is called on the orders, which also applies the lines in the same transaction: both
 * are written or neither is. A test that needs generated keys first chooses when they are given,
 * then opens the form, edits, applies and reads the tables with plain SQL.
 */
#include "support/ItemsDatabaseTest.h"

#include <zel/platform/db/TClientDataSet.h>
#include <zel/platform/db/TDataSource.h>

#include <QSqlQuery>
#include <functional>
#include <set>
#include <vector>

namespace zel::test {
namespace {

// Orders and their lines, a foreign key from line to order, as client datasets: the lines follow
// the orders through a data source.
//   ORDERS  ID    CUSTOMER      ORDER_LINES  ID    ORDER_ID  PRODUCT  QUANTITY (> 0)
//           1001  Dupont                     2001  1001      Vis      10
//           1002  Martin                     2002  1001      Écrou    20
//                                            2003  1002      Clou     5
class MasterDetailTest : public ItemsDatabaseTest
{
protected:
    void CreateTables() override
    {
        Exec("CREATE TABLE ORDERS (ID INTEGER NOT NULL PRIMARY KEY, CUSTOMER VARCHAR(40))");
        // The CHECK gives the tests a line that the client accepts and the database refuses: a
        // quantity of 0.
        Exec("CREATE TABLE ORDER_LINES (ID INTEGER NOT NULL PRIMARY KEY, ORDER_ID INTEGER NOT "
             "NULL REFERENCES ORDERS (ID), PRODUCT VARCHAR(40), QUANTITY INTEGER CHECK "
             "(QUANTITY > 0))");
        Exec("INSERT INTO ORDERS VALUES (1001, 'Dupont')");
        Exec("INSERT INTO ORDERS VALUES (1002, 'Martin')");
        Exec("INSERT INTO ORDER_LINES VALUES (2001, 1001, 'Vis', 10)");
        Exec("INSERT INTO ORDER_LINES VALUES (2002, 1001, 'Écrou', 20)");
        Exec("INSERT INTO ORDER_LINES VALUES (2003, 1002, 'Clou', 5)");
        if (!Sqlite())
            for (const char *name : {"GEN_ORDERS", "GEN_LINES"})
                Exec(QStringLiteral("CREATE SEQUENCE ") + name);
    }

    void MakeComponents() override
    {
        // The base call comes first, as the code below builds on query_, owner_ and database_. The
        // failure test calls this method again to start a case with new datasets.
        ItemsDatabaseTest::MakeComponents();
        query_->SQL()->SetText("SELECT ID, CUSTOMER FROM ORDERS ORDER BY ID");
        orders_ = new TClientDataSet(owner_.get());
        orders_->SetName("Orders");
        orders_->SetProviderName("Provider1");
        ordersSource_ = new TDataSource(owner_.get());
        ordersSource_->SetDataSet(orders_);
        auto *linesQuery = new TIBQuery(owner_.get());
        linesQuery->SetDatabase(database_);
        // No WHERE here: the query reads the lines of all orders, and the index and master fields
        // set below pick those of the current one.
        linesQuery->SQL()->SetText("SELECT ID, ORDER_ID, PRODUCT, QUANTITY FROM ORDER_LINES");
        auto *linesProvider = new TDataSetProvider(owner_.get());
        linesProvider->SetName("LinesProvider");
        linesProvider->SetDataSet(linesQuery);
        lines_ = new TClientDataSet(owner_.get());
        lines_->SetName("Lines");
        lines_->SetProviderName("LinesProvider");
        // The detail's index pairs its ORDER_ID with the master's ID, and orders the lines.
        lines_->SetIndexFieldNames("ORDER_ID;ID");
        // ORDER_ID, the first index field, is matched with this one; ID, the second, has no
        // counterpart and just sorts. Order 1001 thus shows 2001, then 2002.
        lines_->SetMasterFields("ID");
        lines_->SetMasterSource(ordersSource_);
    }

    bool Sqlite() const { return GetParam().driver == "QSQLITE"; }

    // Opens orders and lines, then ends the transaction that reading started, as a form does
    // before the user edits. SQLite checks foreign keys only when the connection asks.
    void OpenForm()
    {
        database_->Open();
        if (Sqlite()) {
            ASSERT_TRUE(QSqlQuery(database_->Connection()).exec("PRAGMA foreign_keys = ON"));
        }
        orders_->Open();
        lines_->Open();
        transaction_->Commit();
    }

    void UseGenerators(TGeneratorApplyEvent ordersEvent, TGeneratorApplyEvent linesEvent)
    {
        // gamOnNewRecord gives the key at Append, gamOnPost leaves it empty until Post. The two
        // datasets are set separately because tests need an order's key early or late in relation
        // to its lines.
        orders_->GeneratorField()->SetField("ID");
        orders_->GeneratorField()->SetGenerator("GEN_ORDERS");
        orders_->GeneratorField()->SetApplyEvent(ordersEvent);
        lines_->GeneratorField()->SetField("ID");
        lines_->GeneratorField()->SetGenerator("GEN_LINES");
        lines_->GeneratorField()->SetApplyEvent(linesEvent);
    }

    // The IDs of the lines shown, in their order; the lines' current record moves, not the
    // order's.
    std::vector<int> LineIds()
    {
        // The loop leaves the lines at their end, so a test that goes on to edit a particular line
        // must move to it first.
        std::vector<int> ids;
        for (lines_->First(); !lines_->Eof(); lines_->Next())
            ids.push_back(lines_->FieldByName("ID")->AsInteger());
        return ids;
    }

    void AppendLine(const QString &product, int quantity)
    {
        // Sets neither ID nor ORDER_ID: the first comes from the generator, so UseGenerators must
        // have been called, and the second from the current order.
        lines_->Append();
        lines_->FieldByName("PRODUCT")->SetAsString(product);
        lines_->FieldByName("QUANTITY")->SetAsInteger(quantity);
        lines_->Post();
    }

    // What the database holds of orders and lines, as one text to compare.
    QString Stored()
    {
        QString text;
        // Reads the tables rather than the datasets, so changes not yet applied do not show. The
        // constant 0 gives orders the three columns the loop expects: "1001 Dupont 0; " beside
        // "2001 1001 10; ".
        QSqlQuery query(other_);
        for (const char *sql : {"SELECT ID, CUSTOMER, 0 FROM ORDERS ORDER BY ID",
                                "SELECT ID, ORDER_ID, QUANTITY FROM ORDER_LINES ORDER BY ID"}) {
            EXPECT_TRUE(query.exec(sql));
            while (query.next())
                text += QStringLiteral("%1 %2 %3; ")
                            .arg(query.value(0).toString(), query.value(1).toString(),
                                 query.value(2).toString());
        }
        return text;
    }

    TClientDataSet *orders_ = nullptr;
    TDataSource *ordersSource_ = nullptr;
    TClientDataSet *lines_ = nullptr;
};

TEST_P(MasterDetailTest, TheLinesFollowTheOrdersScroll)
{
    OpenForm();
    EXPECT_EQ(LineIds(), (std::vector<int>{2001, 2002}));
    orders_->Next();
    EXPECT_EQ(LineIds(), (std::vector<int>{2003}));
    orders_->Append();
    EXPECT_EQ(LineIds(), (std::vector<int>{})) << "a new order has no lines";
    orders_->Cancel();
    EXPECT_EQ(LineIds(), (std::vector<int>{2003}));
    orders_->First();
    EXPECT_EQ(LineIds(), (std::vector<int>{2001, 2002}));
    orders_->Close();
    EXPECT_EQ(lines_->RecordCount(), 0) << "no order, no line";
    orders_->Open();
    EXPECT_EQ(LineIds(), (std::vector<int>{2001, 2002}));
}

TEST_P(MasterDetailTest, ANewLineTakesItsOrdersKeyAndStaysThroughScrolls)
{
    OpenForm();
    orders_->Next();
    lines_->Append();
    EXPECT_EQ(lines_->FieldByName("ORDER_ID")->AsInteger(), 1002);
    lines_->FieldByName("ID")->SetAsInteger(2004);
    lines_->FieldByName("QUANTITY")->SetAsInteger(1);
    lines_->Post();
    EXPECT_EQ(LineIds(), (std::vector<int>{2003, 2004}));
    orders_->First();
    EXPECT_EQ(LineIds(), (std::vector<int>{2001, 2002}));
    orders_->Next();
    EXPECT_EQ(LineIds(), (std::vector<int>{2003, 2004}));
    // Scrolling away and back neither drops the pending line nor logs it again.
    EXPECT_EQ(lines_->ChangeCount(), 1);
}

TEST_P(MasterDetailTest, ACancelledNewOrderTakesItsNewLinesAlong)
{
    UseGenerators(gamOnNewRecord, gamOnNewRecord);
    OpenForm();
    orders_->Next();
    // Three lines are pending in all: this one belongs to order 1002, the next two to the order
    // that is cancelled.
    AppendLine("Vis", 1);
    orders_->Append();
    AppendLine("Clou", 2);
    AppendLine("Écrou", 3);
    orders_->Cancel();
    EXPECT_EQ(lines_->ChangeCount(), 1) << "the line of the order kept stays";
    EXPECT_EQ(LineIds().size(), size_t(2));
    orders_->Append();
    EXPECT_EQ(LineIds(), (std::vector<int>{}));
}

// Lines are posted before their new order, and an order is deleted after its lines: applied in
// the order the changes were made, the foreign key would refuse both.
TEST_P(MasterDetailTest, OrdersAndLinesApplyInOneTransactionThatKeepsTheForeignKey)
{
    UseGenerators(gamOnNewRecord, gamOnPost);
    OpenForm();
    // Deleting moves to the next line: the first call removes 2001, the second 2002, and order
    // 1001 goes after them.
    lines_->Delete();
    lines_->Delete();
    orders_->Delete();
    ASSERT_EQ(orders_->FieldByName("ID")->AsInteger(), 1002);
    lines_->Edit();
    lines_->FieldByName("QUANTITY")->SetAsInteger(6);
    lines_->Post();
    orders_->Append();
    const int order = orders_->FieldByName("ID")->AsInteger();
    ASSERT_GT(order, 0) << "the key comes from the generator as the order is made";
    orders_->FieldByName("CUSTOMER")->SetAsString("Nouveau");
    AppendLine("Vis", 3);
    AppendLine("Clou", 4);
    ASSERT_EQ(orders_->State(), dsInsert) << "the lines are posted first";

    // ApplyUpdates returns the number of records that failed. Called on the orders while the new
    // one is still in dsInsert, it has to post that order too, and it empties both change logs.
    EXPECT_EQ(orders_->ApplyUpdates(0), 0);
    EXPECT_EQ(orders_->ChangeCount(), 0);
    EXPECT_EQ(lines_->ChangeCount(), 0);
    EXPECT_FALSE(transaction_->Active());
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM ORDERS WHERE ID = 1001").toInt(), 0);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM ORDER_LINES WHERE ORDER_ID = 1001").toInt(), 0);
    EXPECT_EQ(Scalar("SELECT QUANTITY FROM ORDER_LINES WHERE ID = 2003").toInt(), 6);
    EXPECT_EQ(
        Scalar(QStringLiteral("SELECT CUSTOMER FROM ORDERS WHERE ID = %1").arg(order)).toString(),
        "Nouveau");
    EXPECT_EQ(
        Scalar(
            QStringLiteral("SELECT SUM(QUANTITY) FROM ORDER_LINES WHERE ORDER_ID = %1").arg(order))
            .toInt(),
        7);
    EXPECT_EQ(LineIds().size(), size_t(2));
}

// A way to make one record fail, which Run carries out on datasets just opened.
struct FailureCase
{
    const char *name;
    // Makes changes of orders and lines of which one record fails; returns the dataset whose
    // record fails.
    std::function<TClientDataSet *()> make;
};

class MasterDetailFailureTest : public MasterDetailTest
{
public:
    void Run(const FailureCase &c);
};

void MasterDetailFailureTest::Run(const FailureCase &c)
{
    UseGenerators(gamOnNewRecord, gamOnNewRecord);
    OpenForm();
    TClientDataSet *failing = c.make();
    // An order may still be in entry, as in the first case. Ending that now puts it into the
    // counts taken below, which would otherwise differ from those after the apply.
    orders_->CheckBrowseMode();
    // Taken after make, because the second case writes to the database itself.
    const QString before = Stored();
    const int orderChanges = orders_->ChangeCount();
    const int lineChanges = lines_->ChangeCount();
    std::vector<std::pair<TCustomClientDataSet *, TUpdateKind>> reconciled;
    // The handlers keep a reference to the local reconciled, so these datasets must not apply
    // again once Run has returned. The inner dataSet is the one reported by the event and hides
    // the loop's.
    for (TClientDataSet *dataSet : {orders_, lines_})
        dataSet->OnReconcileError = [&](TCustomClientDataSet *dataSet, EReconcileError &,
                                        TUpdateKind kind, TReconcileAction &) {
            reconciled.push_back({dataSet, kind});
        };

    // Even with -1 in place of the 0 passed elsewhere, a single failure keeps the rest from being
    // written: the count is 1 and the sound records stay in the logs.
    EXPECT_EQ(orders_->ApplyUpdates(-1), 1);
    ASSERT_EQ(reconciled.size(), size_t(1));
    EXPECT_EQ(reconciled[0].first, failing);
    EXPECT_EQ(orders_->ChangeCount(), orderChanges);
    EXPECT_EQ(lines_->ChangeCount(), lineChanges);
    EXPECT_EQ(Stored(), before) << "nothing written";
    EXPECT_FALSE(transaction_->Active());
}

TEST_P(MasterDetailFailureTest, AFailedRecordLeavesEveryChangeLogAndTheDatabaseAsTheyWere)
{
    const FailureCase cases[] = {
        {"the last line refused by the database",
         [this] {
             // The order and two good lines come with the line the CHECK refuses, so a partial
             // write would show in Stored.
             orders_->Append();
             orders_->FieldByName("CUSTOMER")->SetAsString("Nouveau");
             AppendLine("Vis", 3);
             AppendLine("Clou", 4);
             AppendLine("Écrou", 0);
             return lines_;
         }},
        {"the order changed meanwhile by another user",
         [this] {
             orders_->Last();
             orders_->Edit();
             orders_->FieldByName("CUSTOMER")->SetAsString("Martin et fils");
             orders_->Post();
             AppendLine("Vis", 3);
             // Exec changes the row behind the dataset, which still holds 'Martin' as the value it
             // read; applying the order has to notice the difference.
             Exec("UPDATE ORDERS SET CUSTOMER = 'Martin SA' WHERE ID = 1002");
             return orders_;
         }},
    };
    for (const FailureCase &c : cases) {
        SCOPED_TRACE(c.name);
        Run(c);
        // A failed case keeps its changes pending, so new datasets are made for the next.
        MakeComponents();
    }
}

// The change log kept whole, correcting the line is enough to apply everything.
TEST_P(MasterDetailTest, ACorrectedLineAppliesWithItsOrder)
{
    UseGenerators(gamOnNewRecord, gamOnNewRecord);
    OpenForm();
    orders_->Append();
    const int order = orders_->FieldByName("ID")->AsInteger();
    AppendLine("Vis", 3);
    AppendLine("Clou", 0);
    EXPECT_EQ(orders_->ApplyUpdates(0), 1);
    // Lines are sorted by ID and generated keys grow, so the last is the refused one; 3 + 2 gives
    // the 5 checked below.
    lines_->Last();
    lines_->Edit();
    lines_->FieldByName("QUANTITY")->SetAsInteger(2);
    lines_->Post();
    EXPECT_EQ(orders_->ApplyUpdates(0), 0);
    EXPECT_EQ(
        Scalar(
            QStringLiteral("SELECT SUM(QUANTITY) FROM ORDER_LINES WHERE ORDER_ID = %1").arg(order))
            .toInt(),
        5);
}

TEST_P(MasterDetailTest, NoKeyIsUsedAgainAfterAFailedApply)
{
    UseGenerators(gamOnNewRecord, gamOnPost);
    OpenForm();
    orders_->Append();
    const int failedOrder = orders_->FieldByName("ID")->AsInteger();
    AppendLine("Clou", 0);
    const int failedLine = lines_->FieldByName("ID")->AsInteger();
    EXPECT_EQ(orders_->ApplyUpdates(0), 1);
    // Dropping the changes does not return the keys to their generators, hence the strictly
    // greater values expected next.
    lines_->CancelUpdates();
    orders_->CancelUpdates();

    orders_->Append();
    const int order = orders_->FieldByName("ID")->AsInteger();
    AppendLine("Clou", 1);
    const int line = lines_->FieldByName("ID")->AsInteger();
    EXPECT_GT(order, failedOrder);
    EXPECT_GT(line, failedLine);
    EXPECT_EQ(orders_->ApplyUpdates(0), 0);
    EXPECT_EQ(
        Scalar(QStringLiteral("SELECT ORDER_ID FROM ORDER_LINES WHERE ID = %1").arg(line)).toInt(),
        order);
}

// Lines entered before their order has a key take it when the order is posted.
TEST_P(MasterDetailTest, LinesOfAnOrderKeyedAtPostTakeItsKey)
{
    UseGenerators(gamOnPost, gamOnNewRecord);
    OpenForm();
    orders_->Append();
    // The order has no key yet, so its lines have none to take for ORDER_ID; they must still be
    // shown as its own.
    ASSERT_TRUE(orders_->FieldByName("ID")->IsNull());
    AppendLine("Vis", 1);
    AppendLine("Clou", 2);
    EXPECT_EQ(LineIds().size(), size_t(2));
    orders_->Post();
    const QVariant order = orders_->FieldByName("ID")->Value();
    ASSERT_FALSE(order.isNull());
    for (lines_->First(); !lines_->Eof(); lines_->Next())
        EXPECT_EQ(lines_->FieldByName("ORDER_ID")->Value(), order);
    EXPECT_EQ(LineIds().size(), size_t(2));
    EXPECT_EQ(orders_->ApplyUpdates(0), 0);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM ORDER_LINES WHERE ORDER_ID = %1")
                         .arg(order.toInt()))
                  .toInt(),
              2);
}

// Two users enter orders at the same time, each on a connection of their own.
TEST_P(MasterDetailTest, TwoConnectionsInsertingAtOnceNeverShareAKey)
{
    UseGenerators(gamOnNewRecord, gamOnNewRecord);
    // A second set of components with its own connection, freed with secondOwner at the end of the
    // test. Its query reads the same SQL as the fixture's.
    TComponent secondOwner(nullptr);
    auto *database = new TIBDatabase(&secondOwner);
    ConnectTo(*database, Database());
    auto *transaction = new TIBTransaction(&secondOwner);
    transaction->SetDefaultDatabase(database);
    database->SetDefaultTransaction(transaction);
    auto *query = new TIBQuery(&secondOwner);
    query->SetDatabase(database);
    query->SQL()->SetText(query_->SQL()->Text());
    auto *provider = new TDataSetProvider(&secondOwner);
    provider->SetDataSet(query);
    auto *orders = new TClientDataSet(&secondOwner);
    orders->SetProvider(provider);
    // Copies the settings made by UseGenerators, which therefore has to be called earlier.
    orders->GeneratorField()->Assign(orders_->GeneratorField());
    OpenForm();
    orders->Open();
    transaction->Commit();

    std::set<int> keys;
    // The two connections take turns, three orders each: six different keys, and 2 + 6 = 8 orders
    // once both have applied.
    for (int i = 0; i < 3; ++i)
        for (TClientDataSet *dataSet : {orders_, orders}) {
            dataSet->Append();
            keys.insert(dataSet->FieldByName("ID")->AsInteger());
            dataSet->FieldByName("CUSTOMER")->SetAsString(QStringLiteral("Client %1").arg(i));
            dataSet->Post();
        }
    EXPECT_EQ(keys.size(), size_t(6));
    EXPECT_EQ(orders_->ApplyUpdates(0), 0);
    EXPECT_EQ(orders->ApplyUpdates(0), 0);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM ORDERS").toInt(), 8);
}

INSTANTIATE_TEST_SUITE_P(AllDatabases, MasterDetailTest, testing::ValuesIn(TestDatabaseKinds()),
                         TestDatabaseKindName);
INSTANTIATE_TEST_SUITE_P(AllDatabases, MasterDetailFailureTest,
                         testing::ValuesIn(TestDatabaseKinds()), TestDatabaseKindName);

} // namespace
} // namespace zel::test
