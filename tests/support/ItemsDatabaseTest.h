#pragma once

#include "support/DatabaseComponents.h"
#include "support/TestDatabases.h"

#include <zel/platform/db/TDataSetProvider.h>
#include <zel/platform/db/TIBDatabase.h>
#include <zel/platform/db/TIBQuery.h>
#include <zel/platform/db/TIBTransaction.h>

#include <QSqlDatabase>
#include <QVariant>
#include <memory>

namespace zel::test {

// A fresh database, a second connection of its own for looking from outside, and the data
// components of a form that works on it: database, transaction (the database's default), a query
// and a provider over that query, all owned by one component. Subclasses create their tables
// (CreateTables, on the second connection, before the components connect) and add the rest.
class ItemsDatabaseTest : public DatabaseTest
{
protected:
    void SetUp() override;
    void TearDown() override;
    virtual void CreateTables() = 0;
    // Makes the components afresh in a new owner, as a program that starts again does.
    virtual void MakeComponents();

    // Runs a statement on the second connection, which commits it at once.
    void Exec(const QString &sql);
    // The first value of a query on the second connection; Null for none.
    QVariant Scalar(const QString &sql);
    // Makes a Firebird or PostgreSQL server refuse to commit, with "the commit is refused", a
    // transaction after which a row of table meets condition.
    void RefuseCommitsWhen(const QString &table, const QString &condition);

    QSqlDatabase other_;
    std::unique_ptr<TComponent> owner_;
    TIBDatabase *database_ = nullptr;
    TIBTransaction *transaction_ = nullptr;
    TIBQuery *query_ = nullptr;
    TDataSetProvider *provider_ = nullptr;
};

} // namespace zel::test
