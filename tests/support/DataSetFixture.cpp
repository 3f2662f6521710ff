/*
 * Fills the ITEMS table and adds a client dataset to the components of the base class. The base
 * SetUp calls CreateTables, and the client comes last because it refers to the provider by name.
 */
#include "support/DataSetFixture.h"

namespace zel::test {

void DataSetFixture::CreateTables()
{
    Exec("CREATE TABLE ITEMS (ID INTEGER NOT NULL PRIMARY KEY, NAME VARCHAR(40), "
         "AMOUNT DOUBLE PRECISION, CREATED DATE)");
    Exec("INSERT INTO ITEMS VALUES (1, 'Alpha', 10.5, '2024-01-15')");
    Exec("INSERT INTO ITEMS VALUES (2, 'Beta', NULL, '2024-02-20')");
    Exec("INSERT INTO ITEMS VALUES (3, 'Gamma', 30, NULL)");
    Exec("INSERT INTO ITEMS VALUES (4, 'delta', 40.25, '2023-12-31')");
    Exec("INSERT INTO ITEMS VALUES (5, NULL, 50, '2024-03-01')");
}

void DataSetFixture::SetUp()
{
    ItemsDatabaseTest::SetUp();
    // A skip or fatal failure in the base SetUp returns only from that function, so it is checked
    // again here.
    if (IsSkipped() || HasFatalFailure())
        return;
    query_->SQL()->SetText("SELECT ID, NAME, AMOUNT, CREATED FROM ITEMS ORDER BY ID");
    client_ = new TClientDataSet(owner_.get());
    client_->SetName("ClientDataSet1");
    client_->SetProviderName("Provider1");
}

std::vector<int> DataSetFixture::Ids()
{
    std::vector<int> ids;
    // This moves the cursor and leaves the dataset at its end.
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
