#include "CommandDataSetFixture.h"

#include <QSqlError>
#include <QSqlQuery>

namespace zel::test {

void CommandDataSetFixture::SetUp()
{
    DatabaseTest::SetUp();
    if (IsSkipped() || HasFatalFailure())
        return;
    other_ = Database().Connect();
    Exec("CREATE TABLE ITEMS (ID INTEGER NOT NULL PRIMARY KEY, NAME VARCHAR(40), "
         "AMOUNT DOUBLE PRECISION)");
    Exec("INSERT INTO ITEMS VALUES (1, 'Alpha', 10.5)");
    Exec("INSERT INTO ITEMS VALUES (2, 'Beta', NULL)");
    Exec("INSERT INTO ITEMS VALUES (3, 'Gamma', 30)");
    Exec("INSERT INTO ITEMS VALUES (4, 'delta', 40.25)");
    Exec("INSERT INTO ITEMS VALUES (5, NULL, 50)");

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
    direct_ = new TIBQuery(owner_.get());
    direct_->SetName("Direct1");
    direct_->SetDatabase(database_);
    provider_ = new TDataSetProvider(owner_.get());
    provider_->SetName("Provider1");
    provider_->SetDataSet(query_);
    command_ = new TZELClientDataSet(owner_.get());
    command_->SetName("Command1");
    command_->SetDataSetProvider(provider_);
    command_->SetSourceIBDataSet(query_);
}

void CommandDataSetFixture::TearDown()
{
    owner_.reset();
    other_ = {};
    DatabaseTest::TearDown();
}

void CommandDataSetFixture::Exec(const QString &sql)
{
    QSqlQuery query(other_);
    ASSERT_TRUE(query.exec(sql)) << sql.toStdString() << ": "
                                 << query.lastError().text().toStdString();
}

QVariant CommandDataSetFixture::Scalar(const QString &sql)
{
    QSqlQuery query(other_);
    if (!query.exec(sql)) {
        ADD_FAILURE() << sql.toStdString() << ": " << query.lastError().text().toStdString();
        return {};
    }
    return query.next() ? query.value(0) : QVariant();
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
