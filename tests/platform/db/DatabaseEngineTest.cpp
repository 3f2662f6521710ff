/*
 * Checks how a database component picks its engine from the Qt SQL driver name, and which error
 * texts come back when that driver cannot open, create or drop a database. It needs no server: one
 * part only sets names, the other uses an uninstalled driver and an SQLite file in a temporary
 * folder.
 */
#include "support/DatabaseFailure.h"

#include <zel/platform/db/DBExceptions.h>
#include <zel/platform/db/TIBDatabase.h>

#include <QTemporaryDir>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace zel::test {
namespace {

// The engine follows the driver name; a driver without an engine of its own gets what Qt SQL
// alone can do, and says so when asked for more.
TEST(DatabaseEngineTest, TheDriverNameChoosesTheEngine)
{
    const struct
    {
        const char *driver;
        TDatabaseEngine engine;
    } cases[] = {
        {"QIBASE", deFirebird}, {"QSQLITE", deSQLite}, {"QPSQL", dePostgreSQL}, {"QODBC", deOther}};
    for (const auto &item : cases) {
        TIBDatabase database(nullptr);
        database.SetDriverName(QString::fromLatin1(item.driver));
        EXPECT_EQ(database.Engine(), item.engine) << item.driver;
    }
    // No driver name is set on this temporary, so it shows the engine a new component starts with.
    EXPECT_EQ(TIBDatabase(nullptr).Engine(), deFirebird) << "the default driver";
}

TEST(DatabaseEngineTest, WhatAnEngineCannotDoIsRefusedWithItsReason)
{
    // Opening and creating fail with different texts, so both are tried on the same component.
    TIBDatabase missing(nullptr);
    missing.SetDriverName(QStringLiteral("QNOSUCHDRIVER"));
    missing.SetDatabaseName(QStringLiteral("somewhere"));
    EXPECT_THAT(DatabaseFailure([&] { missing.Open(); }).toStdString(),
                testing::HasSubstr("the Qt SQL driver QNOSUCHDRIVER is not installed"));
    EXPECT_THAT(
        DatabaseFailure([&] { missing.CreateDatabase(); }).toStdString(),
        testing::HasSubstr("Cannot create a database with the Qt SQL driver QNOSUCHDRIVER"));

    QTemporaryDir folder;
    TIBDatabase sqlite(nullptr);
    sqlite.SetDriverName(QStringLiteral("QSQLITE"));
    sqlite.SetDatabaseName(folder.filePath(QStringLiteral("made.sqlite")));
    // Creating also connects, with no call to Open, as the next check shows.
    sqlite.CreateDatabase();
    EXPECT_TRUE(sqlite.Connected());
    EXPECT_THAT(DatabaseFailure([&] { sqlite.DropDatabase(); }).toStdString(),
                testing::HasSubstr("Cannot drop a database with the Qt SQL driver QSQLITE"));
    EXPECT_TRUE(sqlite.Connected()) << "a refused drop leaves the connection as it was";
    // Closing leaves the file in the folder, so the second creation meets an existing file and is
    // refused.
    sqlite.Close();
    EXPECT_THAT(DatabaseFailure([&] { sqlite.CreateDatabase(); }).toStdString(),
                testing::HasSubstr("the file exists"));
}

} // namespace
} // namespace zel::test
