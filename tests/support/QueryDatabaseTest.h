#pragma once

#include "support/DatabaseComponents.h"
#include "support/TestDatabases.h"

#include <zel/platform/db/TIBDatabase.h>
#include <zel/platform/db/TIBQuery.h>
#include <zel/platform/db/TIBTransaction.h>

namespace zel::test {

// A query on a fresh test database, through a database component and its default transaction.
class QueryDatabaseTest : public DatabaseTest
{
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ConnectTo(database_, Database());
        transaction_.SetDefaultDatabase(&database_);
        database_.SetDefaultTransaction(&transaction_);
        query_.SetDatabase(&database_);
    }

    void TearDown() override
    {
        query_.Close();
        database_.Close();
        DatabaseTest::TearDown();
    }

    // The query opened anew on sql.
    TIBQuery &Open(const QString &sql)
    {
        query_.Close();
        query_.SQL()->SetText(sql);
        query_.Open();
        return query_;
    }

    TIBDatabase database_{nullptr};
    TIBTransaction transaction_{nullptr};
    TIBQuery query_{nullptr};
};

} // namespace zel::test
