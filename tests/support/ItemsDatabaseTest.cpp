/*
 * Gives each test a database with its tables, a direct connection and a set of components working
 * on it. SetUp must keep its order: the base class makes the database, other_ connects, the
 * subclass creates its tables, and only then are the components made. TearDown releases the
 * components and other_ before the base class deletes the database under them.
 */
#include "ItemsDatabaseTest.h"

#include <QSqlError>
#include <QSqlQuery>

namespace zel::test {

void ItemsDatabaseTest::SetUp()
{
    DatabaseTest::SetUp();
    if (IsSkipped() || HasFatalFailure())
        return;
    other_ = Database().Connect();
    CreateTables();
    MakeComponents();
}

void ItemsDatabaseTest::MakeComponents()
{
    // Assigning a new owner destroys the previous one with its components, so each raw pointer
    // must be set again below.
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
    provider_ = new TDataSetProvider(owner_.get());
    provider_->SetName("Provider1");
    provider_->SetDataSet(query_);
}

void ItemsDatabaseTest::TearDown()
{
    owner_.reset();
    // Drops this handle, since Qt expects none to be left when the connection is removed.
    other_ = {};
    DatabaseTest::TearDown();
}

void ItemsDatabaseTest::Exec(const QString &sql)
{
    QSqlQuery query(other_);
    ASSERT_TRUE(query.exec(sql)) << sql.toStdString() << ": "
                                 << query.lastError().text().toStdString();
}

QVariant ItemsDatabaseTest::Scalar(const QString &sql)
{
    QSqlQuery query(other_);
    if (!query.exec(sql)) {
        // ASSERT macros cannot be used in a function that returns a value, so the failure is
        // recorded and a null value returned.
        ADD_FAILURE() << sql.toStdString() << ": " << query.lastError().text().toStdString();
        return {};
    }
    return query.next() ? query.value(0) : QVariant();
}

void ItemsDatabaseTest::RefuseCommitsWhen(const QString &table, const QString &condition)
{
    const QString found =
        QStringLiteral("EXISTS (SELECT 1 FROM %1 WHERE %2)").arg(table, condition);
    if (GetParam().driver == "QPSQL") {
        // A deferred constraint trigger runs at the commit of a transaction that wrote the table.
        Exec("CREATE FUNCTION REFUSE_COMMIT() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN IF " +
             found + " THEN RAISE EXCEPTION 'the commit is refused'; END IF; RETURN NULL; END $$");
        Exec("CREATE CONSTRAINT TRIGGER REFUSE_COMMIT AFTER INSERT OR UPDATE ON " + table +
             " DEFERRABLE INITIALLY DEFERRED FOR EACH ROW EXECUTE FUNCTION REFUSE_COMMIT()");
        return;
    }
    // Firebird has triggers on the commit itself. This one checks the condition at each commit,
    // whichever tables the transaction wrote.
    Exec("CREATE EXCEPTION COMMIT_REFUSED 'the commit is refused'");
    Exec("CREATE TRIGGER REFUSE_COMMIT ON TRANSACTION COMMIT AS BEGIN IF (" + found +
         ") THEN EXCEPTION COMMIT_REFUSED; END");
}

} // namespace zel::test
