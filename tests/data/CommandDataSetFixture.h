#pragma once

#include "support/ItemsDatabaseTest.h"

#include <zel/data/ZELClientDataSet.h>

namespace zel::test {

// The ITEMS table and its five rows, and a command dataset wired as an application wires it: its
// provider over a query that is also its source dataset, on a database whose default transaction
// the query uses. The command dataset commits after each action, as constructed.
//   ID  NAME     AMOUNT
//   1   Alpha    10.5
//   2   Beta     NULL
//   3   Gamma    30
//   4   delta    40.25
//   5   NULL     50
class CommandDataSetFixture : public ItemsDatabaseTest
{
protected:
    void CreateTables() override;
    void MakeComponents() override;
    // The NAME of an ITEMS row as the second connection sees it.
    QString NameSeenByOther(int id);
    // Runs a statement through the command dataset's connection, inside the transaction that runs
    // there (started when none does), without going through the command dataset.
    void ExecInTransaction(const QString &sql);

    TIBQuery *direct_ = nullptr;
    TZELClientDataSet *command_ = nullptr;
};

} // namespace zel::test
