/*
 * Draws values from named generators and checks that they increase by the step asked, are not
 * handed out twice and do not come back after a rollback. The fixture declares two sequences on
 * the servers, while SQLite makes its counter at first use, so some tests run on one side and skip
 * on the other. DatabaseFailure runs a call and gives the text of its error, in which the tests
 * look for an expected phrase.
 */
#include "support/DatabaseFailure.h"
#include "support/ItemsDatabaseTest.h"

#include <QSqlQuery>
#include <set>
#include <thread>
#include <vector>

namespace zel::test {
namespace {

// Values of generators through TIBDatabase::Gen_Id: a Firebird generator, a PostgreSQL sequence,
// SQLite's table of counters.
class GeneratorTest : public ItemsDatabaseTest
{
protected:
    void CreateTables() override
    {
        // The quoted name keeps its lower case and its space, which an unquoted SQL name cannot
        // do.
        for (const char *name : {"GEN_ITEMS", "\"Gen items\""})
            CreateGenerator(name);
    }

    bool Sqlite() const { return GetParam().driver == "QSQLITE"; }
    // SQLite's counter is made at 0 on its first use; the servers' are declared.
    void CreateGenerator(const QString &name)
    {
        if (!Sqlite())
            Exec("CREATE SEQUENCE " + name);
    }
};

TEST_P(GeneratorTest, EachValueAddsTheStepToTheLast)
{
    for (const char *name : {"GEN_ITEMS", "gen_items", "\"Gen items\""}) {
        SCOPED_TRACE(name);
        // The first value is read afresh for each spelling, because an earlier pass may have
        // advanced the same generator: GEN_ITEMS and gen_items are one name in SQL. From 1, the
        // next values are 11 and 12.
        const qint64 first = database_->Gen_Id(name, 1);
        EXPECT_EQ(database_->Gen_Id(name, 10), first + 10);
        EXPECT_EQ(database_->Gen_Id(name, 1), first + 11);
    }
    EXPECT_FALSE(transaction_->Active()) << "a value is taken outside the program's transaction";
}

TEST_P(GeneratorTest, ARolledBackTransactionGivesNoValueBack)
{
    if (Sqlite())
        GTEST_SKIP() << "SQLite takes no value inside a transaction";
    const qint64 before = database_->Gen_Id("GEN_ITEMS", 1);
    transaction_->StartTransaction();
    EXPECT_EQ(database_->Gen_Id("GEN_ITEMS", 1), before + 1);
    transaction_->Rollback();
    EXPECT_EQ(database_->Gen_Id("GEN_ITEMS", 1), before + 2);
}

// The counter is written in a transaction of its own, which the program's would block.
TEST_P(GeneratorTest, SqliteTakesNoValueInsideATransaction)
{
    if (!Sqlite())
        GTEST_SKIP() << "a server's generator is outside every transaction";
    const qint64 before = database_->Gen_Id("GEN_ITEMS", 1);
    transaction_->StartTransaction();
    EXPECT_NE(DatabaseFailure([&] {
                  database_->Gen_Id("GEN_ITEMS", 1);
              }).indexOf("a transaction is running on the connection"),
              -1);
    transaction_->Rollback();
    // The refused call took nothing, so the next value follows directly.
    EXPECT_EQ(database_->Gen_Id("GEN_ITEMS", 1), before + 1);
}

// Each thread takes its values on a connection of its own, while the other takes its own.
TEST_P(GeneratorTest, TwoConnectionsAtOnceNeverGetTheSameValue)
{
    constexpr int perConnection = 200;
    // Each thread writes to its own elements and the main thread reads them after join, so no lock
    // is needed.
    std::vector<qint64> taken[2];
    QString failures[2];
    std::thread threads[2];
    for (int t = 0; t < 2; ++t)
        threads[t] = std::thread([&, t] {
            // An exception that left a thread's function would end the whole program, so its
            // message is kept for the main thread to report.
            try {
                TIBDatabase database(nullptr);
                ConnectTo(database, Database());
                for (int i = 0; i < perConnection; ++i)
                    taken[t].push_back(database.Gen_Id("GEN_ITEMS", 1));
            } catch (const EDatabaseError &error) {
                failures[t] = error.Message();
            }
        });
    for (std::thread &thread : threads)
        thread.join();
    for (const QString &failure : failures)
        EXPECT_TRUE(failure.isEmpty()) << failure.toStdString();
    // A set keeps one copy of a value: any repeat would leave fewer than 400.
    std::set<qint64> values(taken[0].begin(), taken[0].end());
    values.insert(taken[1].begin(), taken[1].end());
    EXPECT_EQ(values.size(), size_t(2 * perConnection)) << "a value was handed out twice";
}

TEST_P(GeneratorTest, ANameThatIsNotAnSQLNameNeverReachesTheDatabase)
{
    // Among them are a name followed by more SQL, one that starts with a digit and one whose quote
    // is never closed.
    for (const char *name : {"GEN_ITEMS, 1) FROM RDB$DATABASE; --", "1GEN", "", "A.B", "\"open",
                             "GEN ITEMS", "'GEN_ITEMS'"}) {
        SCOPED_TRACE(name);
        EXPECT_NE(DatabaseFailure([&] { database_->Gen_Id(name, 1); }).indexOf("not an SQL name"),
                  -1);
    }
    EXPECT_NE(DatabaseFailure([&] { database_->Gen_Id("GEN_ITEMS", 0); }).indexOf("1 or more"), -1);
}

TEST_P(GeneratorTest, AnUnknownGeneratorOfAServerIsRefused)
{
    if (Sqlite())
        GTEST_SKIP() << "SQLite makes a counter on its first use";
    const QString message = DatabaseFailure([&] { database_->Gen_Id("GEN_MISSING", 1); });
    EXPECT_NE(message.indexOf("GEN_MISSING"), -1) << message.toStdString();
}

INSTANTIATE_TEST_SUITE_P(AllDatabases, GeneratorTest, testing::ValuesIn(TestDatabaseKinds()),
                         TestDatabaseKindName);

} // namespace
} // namespace zel::test
