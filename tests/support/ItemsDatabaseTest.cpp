/*
 * Sets up the database tests in a fixed order: the tables through other_, then the components,
 * which connect by name to the same database. The raw pointers belong to owner_ and are valid only
 * until it is reset.
 */
#include "ItemsDatabaseTest.h"

#include <QSqlError>
#include <QSqlQuery>

namespace zel::test {

void ItemsDatabaseTest::SetUp()
{
    DatabaseTest::SetUp();
    if (IsSkipped() || HasFatalFailure())
        return;
    other_ = Database().Connect();
    CreateTables();
    MakeComponents();
}

void ItemsDatabaseTest::MakeComponents()
{
    // Replacing the owner destroys the earlier components, so pointers kept from before a second
    // call are no longer valid.
    owner_ = std::make_unique<TComponent>(nullptr);
    database_ = new TIBDatabase(owner_.get());
    database_->SetName("Database1");
    ConnectTo(*database_, Database());
    transaction_ = new TIBTransaction(owner_.get());
    transaction_->SetName("Transaction1");
    transaction_->SetDefaultDatabase(database_);
    database_->SetDefaultTransaction(transaction_);
    query_ = new TIBQuery(owner_.get());
    query_->SetName("Query1");
    query_->SetDatabase(database_);
    provider_ = new TDataSetProvider(owner_.get());
    provider_->SetName("Provider1");
    provider_->SetDataSet(query_);
}

void ItemsDatabaseTest::TearDown()
{
    // The components go first, then the second connection, so neither still uses the database when
    // the base class finishes.
    owner_.reset();
    other_ = {};
    DatabaseTest::TearDown();
}

void ItemsDatabaseTest::Exec(const QString &sql)
{
    QSqlQuery query(other_);
    ASSERT_TRUE(query.exec(sql)) << sql.toStdString() << ": "
                                 << query.lastError().text().toStdString();
}

QVariant ItemsDatabaseTest::Scalar(const QString &sql)
{
    QSqlQuery query(other_);
    if (!query.exec(sql)) {
        ADD_FAILURE() << sql.toStdString() << ": " << query.lastError().text().toStdString();
        return {};
    }
    return query.next() ? query.value(0) : QVariant();
}

} // namespace zel::test
