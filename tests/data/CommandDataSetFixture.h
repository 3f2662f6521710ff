#pragma once

#include "support/DatabaseComponents.h"
#include "support/TestDatabases.h"

#include <zel/data/ZELClientDataSet.h>
#include <zel/platform/db/TDataSetProvider.h>
#include <zel/platform/db/TIBDatabase.h>
#include <zel/platform/db/TIBQuery.h>
#include <zel/platform/db/TIBTransaction.h>

#include <QSqlDatabase>
#include <QVariant>
#include <memory>

namespace zel::test {

// A fresh database with the ITEMS table and its five rows, a second connection of its own, and a
// command dataset wired as an application wires it: its provider over a query that is also its
// source dataset, on a database whose default transaction the query uses. All are owned by one
// component; the command dataset commits after each action, as constructed.
//   ID  NAME     AMOUNT
//   1   Alpha    10.5
//   2   Beta     NULL
//   3   Gamma    30
//   4   delta    40.25
//   5   NULL     50
class CommandDataSetFixture : public DatabaseTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs a statement on the second connection, which commits it at once.
    void Exec(const QString &sql);
    // The first value of a query on the second connection; Null for none.
    QVariant Scalar(const QString &sql);
    // The NAME of an ITEMS row as the second connection sees it.
    QString NameSeenByOther(int id);
    // Runs a statement through the command dataset's connection, inside the transaction that runs
    // there (started when none does), without going through the command dataset.
    void ExecInTransaction(const QString &sql);

    QSqlDatabase other_;
    std::unique_ptr<TComponent> owner_;
    TIBDatabase *database_ = nullptr;
    TIBTransaction *transaction_ = nullptr;
    TIBQuery *query_ = nullptr;
    TIBQuery *direct_ = nullptr;
    TDataSetProvider *provider_ = nullptr;
    TZELClientDataSet *command_ = nullptr;
};

} // namespace zel::test
