/*
 * Checks the test databases directly through Qt SQL, without the dataset classes. Two connections
 * to the same database are opened for a test: one writes, the other shows what has really been
 * committed. The helpers take the connection as an argument, so the same count can be asked on
 * both sides of a transaction.
 */
#include "support/TestDatabases.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace zel::test {
namespace {

// Proves that each test database works as the database suites expect: a fresh database, its
// own transactions per connection, parameters, UTF-8 text and NULLs.
class DatabaseConnectionTest : public DatabaseTest
{
protected:
    // A failed ASSERT leaves just this helper, not the calling test, which goes on with the
    // failure recorded.
    static void Exec(QSqlDatabase database, const QString &sql)
    {
        QSqlQuery query(database);
        ASSERT_TRUE(query.exec(sql)) << query.lastError().text().toStdString();
    }

    static void Insert(QSqlDatabase database, const QVariant &id, const QVariant &name,
                       const QVariant &amount)
    {
        QSqlQuery query(database);
        ASSERT_TRUE(query.prepare("INSERT INTO items (id, name, amount) VALUES (?, ?, ?)"))
            << query.lastError().text().toStdString();
        query.addBindValue(id);
        query.addBindValue(name);
        query.addBindValue(amount);
        ASSERT_TRUE(query.exec()) << query.lastError().text().toStdString();
    }

    // ASSERT macros need a void function, so an error is recorded with ADD_FAILURE and -1 is
    // returned, a number that COUNT cannot give.
    static int Count(QSqlDatabase database, const QString &where = "1 = 1")
    {
        QSqlQuery query(database);
        if (!query.exec("SELECT COUNT(*) FROM items WHERE " + where) || !query.next()) {
            ADD_FAILURE() << query.lastError().text().toStdString();
            return -1;
        }
        return query.value(0).toInt();
    }

    void SetUp() override
    {
        DatabaseTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        writer_ = Database().Connect();
        reader_ = Database().Connect();
        // Runs outside a transaction and is committed at once, so the reader sees the table too.
        Exec(writer_, "CREATE TABLE items (id INTEGER NOT NULL PRIMARY KEY, name VARCHAR(40), "
                      "amount INTEGER)");
    }

    void TearDown() override
    {
        // QSqlDatabase objects are handles to a shared connection, and Qt wants none left in use
        // when a connection is removed. They are therefore cleared before the base class cleans
        // up.
        writer_ = {};
        reader_ = {};
        DatabaseTest::TearDown();
    }

    QSqlDatabase writer_;
    QSqlDatabase reader_;
};

TEST_P(DatabaseConnectionTest, CommittedRowsReachASecondConnection)
{
    ASSERT_TRUE(writer_.transaction()) << writer_.lastError().text().toStdString();
    Insert(writer_, 1, QStringLiteral("Zoë €"), 42);
    // Null variants that still carry a type, so the driver knows what kind of NULL it binds.
    Insert(writer_, 2, QVariant(QMetaType::fromType<QString>()),
           QVariant(QMetaType::fromType<int>()));
    EXPECT_EQ(Count(writer_), 2);
    // The writer sees its own two rows, the reader none until the commit.
    EXPECT_EQ(Count(reader_), 0);
    ASSERT_TRUE(writer_.commit()) << writer_.lastError().text().toStdString();

    QSqlQuery query(reader_);
    ASSERT_TRUE(query.exec("SELECT id, name, amount FROM items ORDER BY id"))
        << query.lastError().text().toStdString();
    ASSERT_TRUE(query.next());
    EXPECT_EQ(query.value(0).toInt(), 1);
    EXPECT_EQ(query.value(1).toString(), QStringLiteral("Zoë €"));
    EXPECT_EQ(query.value(2).toInt(), 42);
    ASSERT_TRUE(query.next());
    EXPECT_EQ(query.value(0).toInt(), 2);
    EXPECT_TRUE(query.isNull(1));
    EXPECT_TRUE(query.isNull(2));
    EXPECT_FALSE(query.next());
    // '_' matches one character: the column holds characters, not the bytes of their UTF-8.
    EXPECT_EQ(Count(reader_, "name LIKE 'Zo_ _'"), 1);
}

TEST_P(DatabaseConnectionTest, RolledBackRowsAreSeenByNoConnection)
{
    // Inserted before the transaction starts, so this row is committed by itself and survives the
    // rollback.
    Insert(writer_, 1, QStringLiteral("kept"), 1);
    ASSERT_TRUE(writer_.transaction()) << writer_.lastError().text().toStdString();
    Insert(writer_, 2, QStringLiteral("dropped"), 2);
    EXPECT_EQ(Count(writer_), 2);
    ASSERT_TRUE(writer_.rollback()) << writer_.lastError().text().toStdString();

    EXPECT_EQ(Count(writer_), 1);
    EXPECT_EQ(Count(reader_), 1);
    EXPECT_EQ(Count(reader_, "name = 'dropped'"), 0);
}

INSTANTIATE_TEST_SUITE_P(AllDatabases, DatabaseConnectionTest,
                         testing::ValuesIn(TestDatabaseKinds()), TestDatabaseKindName);

} // namespace
} // namespace zel::test
