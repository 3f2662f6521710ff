/*
 * Runs the client dataset, provider, query, transaction and database components against a SQLite
 * file on a small disk. Posted rows gather in the client's change log, and ApplyUpdates carries
 * them through the provider to the table. The order of steps matters: the disk is filled only
 * after the rows are posted and freed before the second ApplyUpdates.
 */
#include "support/SmallDisk.h"

#include <zel/platform/db/DBExceptions.h>
#include <zel/platform/db/TClientDataSet.h>
#include <zel/platform/db/TDataSetProvider.h>
#include <zel/platform/db/TIBDatabase.h>
#include <zel/platform/db/TIBQuery.h>
#include <zel/platform/db/TIBTransaction.h>

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <gtest/gtest.h>
#include <memory>

namespace zel::test {
namespace {

// A SQLite database on a disk that fills up while ApplyUpdates writes 200 new rows. The failure is
// reported; once space is freed the same session stores every row, once; closing and freeing the
// components afterwards raises nothing out of a destructor.
TEST(DiskFullTest, ApplyUpdatesOnAFullDiskRecoversOnceSpaceIsFreed)
{
    SmallDisk disk(1024);
    if (!disk.Unavailable().isEmpty())
        GTEST_SKIP() << disk.Unavailable().toStdString();
    const QString path = disk.PathOf("items.sqlite");
    {
        // The inner block destroys this handle before removeDatabase, since Qt complains of a
        // connection that is removed while a handle to it lives.
        QSqlDatabase make = QSqlDatabase::addDatabase("QSQLITE", "disk-full-make");
        make.setDatabaseName(path);
        ASSERT_TRUE(make.open());
        ASSERT_TRUE(QSqlQuery(make).exec(
            "CREATE TABLE ITEMS (ID INTEGER NOT NULL PRIMARY KEY, NAME VARCHAR(2000))"));
        make.close();
    }
    QSqlDatabase::removeDatabase("disk-full-make");

    auto owner = std::make_unique<TComponent>(nullptr);
    auto *database = new TIBDatabase(owner.get());
    database->SetDriverName("QSQLITE");
    database->SetDatabaseName(path);
    auto *transaction = new TIBTransaction(owner.get());
    transaction->SetDefaultDatabase(database);
    database->SetDefaultTransaction(transaction);
    auto *query = new TIBQuery(owner.get());
    query->SetDatabase(database);
    query->SQL()->SetText("SELECT ID, NAME FROM ITEMS");
    auto *provider = new TDataSetProvider(owner.get());
    provider->SetName("Provider1");
    provider->SetDataSet(query);
    auto *client = new TClientDataSet(owner.get());
    client->SetProviderName("Provider1");
    client->Open();
    // Ends the transaction that reading began, so the later checks on Active() concern
    // ApplyUpdates alone.
    transaction->Commit();
    for (int id = 1; id <= 200; ++id) {
        client->Append();
        client->FieldByName("ID")->SetAsInteger(id);
        // 200 rows of 1500 characters make 300,000, held by the client until ApplyUpdates.
        client->FieldByName("NAME")->SetAsString(QString(1500, QChar(u'a' + id % 26)));
        client->Post();
    }

    disk.Fill();
    bool failed = false;
    try {
        failed = client->ApplyUpdates(-1) > 0;
    } catch (const EDatabaseError &error) {
        failed = true;
        // SQLite may roll back the whole transaction when the disk is full, which removes its
        // savepoints; an error about a savepoint would then hide the real cause.
        EXPECT_FALSE(error.Message().contains("SAVEPOINT", Qt::CaseInsensitive))
            << "not the first cause: " << error.Message().toStdString();
    }
    EXPECT_TRUE(failed) << "200 rows of 1.5 kB fitted on a full disk";
    EXPECT_FALSE(transaction->Active()) << "the failed transaction is left running";
    // The log must still hold changes, or the retry would have nothing to send.
    EXPECT_GT(client->ChangeCount(), 0);

    disk.Free();
    EXPECT_EQ(client->ApplyUpdates(-1), 0);
    EXPECT_EQ(client->ChangeCount(), 0);
    EXPECT_FALSE(transaction->Active());
    EXPECT_NO_THROW(database->Close());
    EXPECT_FALSE(database->Connected());

    database->Open();
    {
        QSqlQuery count(database->Connection());
        ASSERT_TRUE(count.exec("SELECT COUNT(*), COUNT(DISTINCT ID) FROM ITEMS"));
        ASSERT_TRUE(count.next());
        EXPECT_EQ(count.value(0).toInt(), 200);
        EXPECT_EQ(count.value(1).toInt(), 200);
    }
    // Frees the components while the database is open and the disk, declared first, still exists.
    owner.reset();
}

} // namespace
} // namespace zel::test
