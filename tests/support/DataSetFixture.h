#pragma once

#include "support/ItemsDatabaseTest.h"

#include <zel/platform/db/TClientDataSet.h>

#include <vector>

namespace zel::test {

// The ITEMS table and its five rows, with a client dataset over the provider's query.
//   ID  NAME     AMOUNT  CREATED
//   1   Alpha    10.5    2024-01-15
//   2   Beta     NULL    2024-02-20
//   3   Gamma    30      NULL
//   4   delta    40.25   2023-12-31
//   5   NULL     50      2024-03-01
class DataSetFixture : public ItemsDatabaseTest
{
protected:
    void SetUp() override;
    void CreateTables() override;
    // The IDs of the client dataset's records in their current order, from the first.
    std::vector<int> Ids();
    // Opens the client dataset through the provider, then commits the transaction that reading
    // started, as an application does before it lets the user edit.
    void OpenClient();

    TClientDataSet *client_ = nullptr;
};

} // namespace zel::test
