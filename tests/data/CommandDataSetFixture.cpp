/*
 * Builds what the command dataset tests share: rows that include a null name and a null amount,
 * and components added to those of the base fixture. The components made here are owned by owner_,
 * so a test can reset it and call MakeComponents again for a new set.
 */
#include "CommandDataSetFixture.h"

namespace zel::test {

void CommandDataSetFixture::CreateTables()
{
    Exec("CREATE TABLE ITEMS (ID INTEGER NOT NULL PRIMARY KEY, NAME VARCHAR(40), "
         "AMOUNT DOUBLE PRECISION)");
    Exec("INSERT INTO ITEMS VALUES (1, 'Alpha', 10.5)");
    Exec("INSERT INTO ITEMS VALUES (2, 'Beta', NULL)");
    Exec("INSERT INTO ITEMS VALUES (3, 'Gamma', 30)");
    Exec("INSERT INTO ITEMS VALUES (4, 'delta', 40.25)");
    Exec("INSERT INTO ITEMS VALUES (5, NULL, 50)");
}

void CommandDataSetFixture::MakeComponents()
{
    // Goes first, because the lines below use owner_, database_, provider_ and query_.
    ItemsDatabaseTest::MakeComponents();
    direct_ = new TIBQuery(owner_.get());
    direct_->SetName("Direct1");
    direct_->SetDatabase(database_);
    command_ = new TZELClientDataSet(owner_.get());
    command_->SetName("Command1");
    command_->SetDataSetProvider(provider_);
    command_->SetSourceIBDataSet(query_);
}

QString CommandDataSetFixture::NameSeenByOther(int id)
{
    return Scalar(QStringLiteral("SELECT NAME FROM ITEMS WHERE ID = %1").arg(id)).toString();
}

void CommandDataSetFixture::ExecInTransaction(const QString &sql)
{
    direct_->SQL()->SetText(sql);
    direct_->ExecSQL();
}

} // namespace zel::test
