#pragma once

#include "support/DatabaseComponents.h"
#include "support/TestDatabases.h"

#include <zel/platform/db/TClientDataSet.h>
#include <zel/platform/db/TDataSetProvider.h>
#include <zel/platform/db/TIBDatabase.h>
#include <zel/platform/db/TIBQuery.h>
#include <zel/platform/db/TIBTransaction.h>

#include <QSqlDatabase>
#include <QVariant>
#include <memory>
#include <vector>

namespace zel::test {

// A fresh database with the ITEMS table and its five rows, a second connection of its own, and
// the components of a form that edits it: database, transaction, query, provider and client
// dataset, all owned by one component.
//   ID  NAME     AMOUNT  CREATED
//   1   Alpha    10.5    2024-01-15
//   2   Beta     NULL    2024-02-20
//   3   Gamma    30      NULL
//   4   delta    40.25   2023-12-31
//   5   NULL     50      2024-03-01
class DataSetFixture : public DatabaseTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs a statement on the second connection, which commits it at once.
    void Exec(const QString &sql);
    // The first value of a query on the second connection; Null for none.
    QVariant Scalar(const QString &sql);
    // The IDs of the client dataset's records in their current order, from the first.
    std::vector<int> Ids();
    // Opens the client dataset through the provider, then commits the transaction that reading
    // started, as an application does before it lets the user edit.
    void OpenClient();

    QSqlDatabase other_;
    std::unique_ptr<TComponent> owner_;
    TIBDatabase *database_ = nullptr;
    TIBTransaction *transaction_ = nullptr;
    TIBQuery *query_ = nullptr;
    TDataSetProvider *provider_ = nullptr;
    TClientDataSet *client_ = nullptr;
};

} // namespace zel::test
