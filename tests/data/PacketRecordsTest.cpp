#include "CommandDataSetFixture.h"

#include <zel/platform/db/DBExceptions.h>

#include <functional>

namespace zel::test {
namespace {

// The command dataset reading two records at a time from the five ITEMS rows.
class PacketRecordsTest : public CommandDataSetFixture
{
protected:
    void MakeComponents() override
    {
        CommandDataSetFixture::MakeComponents();
        command_->SetPacketRecords(2);
    }

    void OpenItems() { command_->OpenSQL("SELECT ID, NAME, AMOUNT FROM ITEMS ORDER BY ID"); }

    // The IDs of the records, from the first, leaving the dataset on the first record.
    std::vector<int> Ids()
    {
        std::vector<int> ids;
        for (command_->First(); !command_->Eof(); command_->Next())
            ids.push_back(command_->FieldByName("ID")->AsInteger());
        command_->First();
        return ids;
    }

    // A write from the second connection to row 3, which goes through only while no transaction
    // of the command dataset holds the database (SQLite locks the file while it reads).
    void OtherWritesRow3(const QString &name)
    {
        Exec("UPDATE ITEMS SET NAME = '" + name + "' WHERE ID = 3");
    }
};

const std::vector<int> allIds{1, 2, 3, 4, 5};

TEST_P(PacketRecordsTest, OpenReadsOnePacketAndMovingOnReadsTheNextOnes)
{
    OpenItems();
    EXPECT_EQ(command_->RecordCount(), 2);
    EXPECT_FALSE(command_->AllRowsRead());
    EXPECT_TRUE(transaction_->Active()) << "the query is still open in it";

    command_->Next();
    command_->Next();
    EXPECT_FALSE(command_->Eof());
    EXPECT_EQ(command_->RecNo(), 3);
    EXPECT_EQ(command_->FieldByName("NAME")->AsString(), "Gamma");
    EXPECT_EQ(command_->RecordCount(), 4);
    command_->SetRecNo(5);
    EXPECT_EQ(command_->FieldByName("ID")->AsInteger(), 5);
    EXPECT_FALSE(command_->Eof());

    command_->MoveBy(10);
    EXPECT_TRUE(command_->Eof());
    EXPECT_EQ(command_->FieldByName("ID")->AsInteger(), 5);
    EXPECT_TRUE(command_->FieldByName("NAME")->IsNull());
    EXPECT_TRUE(command_->AllRowsRead());
    EXPECT_FALSE(transaction_->Active()) << "committed once the last record was read";
    EXPECT_EQ(Ids(), allIds);
    OtherWritesRow3("written");
}

// A grid asking for more reads one packet; with PacketRecords set to -1 meanwhile, a packet is
// every record left.
TEST_P(PacketRecordsTest, APacketIsPacketRecordsAtATimeOrAllOnceItIsMinusOne)
{
    OpenItems();
    EXPECT_EQ(command_->ReadMoreRows(), 2);
    EXPECT_EQ(command_->RecordCount(), 4);
    EXPECT_TRUE(transaction_->Active());

    command_->SetPacketRecords(-1);
    EXPECT_EQ(command_->ReadMoreRows(), 1);
    EXPECT_TRUE(command_->AllRowsRead());
    EXPECT_FALSE(transaction_->Active());
    EXPECT_EQ(command_->ReadMoreRows(), 0);
    EXPECT_EQ(Ids(), allIds);

    command_->Close();
    command_->SetPacketRecords(2);
    OpenItems();
    command_->SetPacketRecords(-1);
    command_->Next();
    command_->Next();
    EXPECT_EQ(command_->RecordCount(), 5) << "moving past the records read reads every one left";
    EXPECT_FALSE(transaction_->Active());
}

// Whatever needs every record reads the rest first, and the transaction of the open then ends.
TEST_P(PacketRecordsTest, WhatNeedsEveryRecordReadsTheRest)
{
    const std::pair<const char *, std::function<void()>> cases[] = {
        {"Last", [&] { command_->Last(); }},
        {"filter",
         [&] {
             command_->SetFilter("AMOUNT > 35");
             command_->SetFiltered(true);
             EXPECT_EQ(command_->RecordCount(), 2);
             command_->SetFiltered(false);
         }},
        {"order", [&] { command_->SetIndexFieldNames("NAME"); }},
        {"aggregate",
         [&] { EXPECT_EQ(command_->AggregateValue("SUM(AMOUNT)").toDouble(), 130.75); }},
        {"append",
         [&] {
             command_->Append();
             command_->Cancel();
         }},
        {"a grid scrolled to the end", [&] {
             while (command_->ReadMoreRows() > 0) {
             }
         }}};
    for (const auto &[name, action] : cases) {
        SCOPED_TRACE(name);
        OpenItems();
        ASSERT_FALSE(command_->AllRowsRead());
        action();
        EXPECT_TRUE(command_->AllRowsRead());
        EXPECT_EQ(command_->RecordCount(), 5);
        EXPECT_FALSE(transaction_->Active());
        command_->SetIndexFieldNames(QString());
        EXPECT_EQ(Ids(), allIds);
        OtherWritesRow3(name);
    }
}

TEST_P(PacketRecordsTest, ClosingBeforeTheEndCommitsTheOpen)
{
    OpenItems();
    command_->Close();
    EXPECT_FALSE(transaction_->Active());
    OtherWritesRow3("after close");
    // The next search starts afresh, and reads the new value.
    OpenItems();
    command_->Next();
    command_->Next();
    EXPECT_EQ(command_->FieldByName("NAME")->AsString(), "after close");
}

// Ending the transaction in which the query still runs first reads the rest of it: nothing read
// before is lost and nothing is missing afterwards, whoever ends it.
TEST_P(PacketRecordsTest, EndingTheTransactionReadsTheRestFirst)
{
    for (const bool commitEach : {true, false}) {
        SCOPED_TRACE(commitEach ? "committing each action" : "one transaction for all");
        command_->SetCommitEachAction(commitEach);
        OpenItems();
        command_->Next();
        ASSERT_EQ(command_->RecordCount(), 2);
        transaction_->Commit();
        EXPECT_TRUE(command_->AllRowsRead());
        EXPECT_EQ(command_->RecNo(), 2) << "still on the same record";
        EXPECT_EQ(Ids(), allIds);
        EXPECT_FALSE(transaction_->Active());
        command_->Close();
    }
}

// The provider writes in the transaction that reads the rows: applying reads them out, the open's
// commit follows, and the changes are written in a transaction of their own.
TEST_P(PacketRecordsTest, ApplyingReadsTheRestAndWritesInItsOwnTransaction)
{
    OpenItems();
    command_->Edit();
    command_->FieldByName("NAME")->SetAsString("changed");
    command_->Post();
    EXPECT_EQ(command_->ApplyUpdates(0), 0);
    EXPECT_TRUE(command_->AllRowsRead());
    EXPECT_EQ(command_->RecordCount(), 5);
    EXPECT_FALSE(transaction_->Active());
    EXPECT_EQ(NameSeenByOther(1), "changed");
}

// A record that the database cannot compute fails its read: the records before it stay, the
// dataset reads no more, and the transaction of the open is rolled back.
TEST_P(PacketRecordsTest, AFailedReadKeepsTheRecordsReadAndEndsTheTransaction)
{
    // Row 4 overflows: SQLite raises for abs() of the smallest integer, Firebird for a division
    // by zero, and both only when that row is read.
    const QString failing =
        GetParam().driver == "QSQLITE" ? "abs(-9223372036854775807 - 1)" : "1 / (ID - ID)";
    const QString sql =
        "SELECT ID, CASE WHEN ID = 4 THEN " + failing + " ELSE ID END AS V FROM ITEMS ORDER BY ID";
    // PostgreSQL computes every row of a query before Qt's driver hands over the first: the open
    // itself fails, and ends its transaction as a failed read does.
    if (GetParam().driver == "QPSQL") {
        EXPECT_THROW(command_->OpenSQL(sql), EDatabaseError);
        EXPECT_FALSE(command_->Active());
        EXPECT_FALSE(transaction_->Active());
        OtherWritesRow3("after failure");
        return;
    }
    command_->OpenSQL(sql);
    ASSERT_EQ(command_->RecordCount(), 2);
    EXPECT_THROW(command_->Last(), EDatabaseError);
    EXPECT_TRUE(command_->AllRowsRead());
    EXPECT_EQ(command_->RecordCount(), 3);
    EXPECT_EQ(Ids(), (std::vector<int>{1, 2, 3}));
    EXPECT_FALSE(transaction_->Active());
    OtherWritesRow3("after failure");
}

INSTANTIATE_TEST_SUITE_P(AllDatabases, PacketRecordsTest, testing::ValuesIn(TestDatabaseKinds()),
                         TestDatabaseKindName);

} // namespace
} // namespace zel::test
