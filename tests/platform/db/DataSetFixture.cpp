/*
 * Builds a small database with known rows and, over it, a chain of components in which the client
 * dataset reads through a provider, a query and a transaction. Set-up statements and checks use a
 * separate connection, so they run outside the components' transaction.
 */
#include "DataSetFixture.h"

#include <QSqlError>
#include <QSqlQuery>

namespace zel::test {

void DataSetFixture::SetUp()
{
    DatabaseTest::SetUp();
    // A skip or fatal failure in the base set-up only returns from that function, so it has to be
    // tested here before a connection is made.
    if (IsSkipped() || HasFatalFailure())
        return;
    other_ = Database().Connect();
    Exec("CREATE TABLE ITEMS (ID INTEGER NOT NULL PRIMARY KEY, NAME VARCHAR(40), "
         "AMOUNT DOUBLE PRECISION, CREATED DATE)");
    Exec("INSERT INTO ITEMS VALUES (1, 'Alpha', 10.5, '2024-01-15')");
    Exec("INSERT INTO ITEMS VALUES (2, 'Beta', NULL, '2024-02-20')");
    Exec("INSERT INTO ITEMS VALUES (3, 'Gamma', 30, NULL)");
    Exec("INSERT INTO ITEMS VALUES (4, 'delta', 40.25, '2023-12-31')");
    Exec("INSERT INTO ITEMS VALUES (5, NULL, 50, '2024-03-01')");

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
    query_->SQL()->SetText("SELECT ID, NAME, AMOUNT, CREATED FROM ITEMS ORDER BY ID");
    provider_ = new TDataSetProvider(owner_.get());
    provider_->SetName("Provider1");
    provider_->SetDataSet(query_);
    client_ = new TClientDataSet(owner_.get());
    client_->SetName("ClientDataSet1");
    // The provider is given by name, so this text must match the name set on it above.
    client_->SetProviderName("Provider1");
}

void DataSetFixture::TearDown()
{
    // The components and the second connection go before the base class's teardown. After an early
    // return from SetUp the owner is null and the reset does nothing.
    owner_.reset();
    other_ = {};
    DatabaseTest::TearDown();
}

void DataSetFixture::Exec(const QString &sql)
{
    QSqlQuery query(other_);
    // The assertion leaves only Exec: the caller carries on after a failed statement.
    ASSERT_TRUE(query.exec(sql)) << sql.toStdString() << ": "
                                 << query.lastError().text().toStdString();
}

QVariant DataSetFixture::Scalar(const QString &sql)
{
    QSqlQuery query(other_);
    if (!query.exec(sql)) {
        // A fatal assertion cannot be used in a function that returns a value, so a failed query
        // is recorded here and also gives Null.
        ADD_FAILURE() << sql.toStdString() << ": " << query.lastError().text().toStdString();
        return {};
    }
    return query.next() ? query.value(0) : QVariant();
}

// Walking the records moves the client dataset's cursor, which is left at the end.
std::vector<int> DataSetFixture::Ids()
{
    std::vector<int> ids;
    for (client_->First(); !client_->Eof(); client_->Next())
        ids.push_back(client_->FieldByName("ID")->AsInteger());
    return ids;
}

void DataSetFixture::OpenClient()
{
    client_->Open();
    if (transaction_->Active())
        transaction_->Commit();
}

} // namespace zel::test
