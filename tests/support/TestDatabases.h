#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace zel::test {

// How to reach a test database through Qt SQL.
struct ConnectionSettings
{
    QString driver;
    QString databaseName;
    QString hostName;
    int port = -1;
    QString userName;
    QString password;
    QString connectOptions;
};

// A fresh, empty database. Destroying it closes the connections it opened, then deletes it.
class TestDatabase
{
public:
    TestDatabase(ConnectionSettings settings, std::function<void()> remove);
    ~TestDatabase();
    TestDatabase(const TestDatabase &) = delete;
    TestDatabase &operator=(const TestDatabase &) = delete;

    const ConnectionSettings &Settings() const { return settings_; }

    // Opens a new connection with its own transactions; throws std::runtime_error if it cannot.
    // Every copy of it must be gone before this object is destroyed.
    QSqlDatabase Connect();

private:
    ConnectionSettings settings_;
    std::function<void()> remove_;
    QStringList connectionNames_;
};

// A kind of database that the data-driven suites run on.
struct TestDatabaseKind
{
    // "sqlite", "firebird_embedded", "firebird_server", "postgresql": names the test cases
    std::string name;
    QString driver;
    std::function<QString()> unavailableReason;            // empty when this kind can run here
    std::function<std::unique_ptr<TestDatabase>()> create; // throws std::runtime_error
};

const std::vector<TestDatabaseKind> &TestDatabaseKinds();
// The kinds whose driver is driver, or the one named name: for suites that need Firebird, or its
// server.
std::vector<TestDatabaseKind> TestDatabaseKindsWithDriver(const QString &driver);
std::vector<TestDatabaseKind> TestDatabaseKindNamed(const std::string &name);

// Names each instantiated case after its database kind.
std::string TestDatabaseKindName(const testing::TestParamInfo<TestDatabaseKind> &info);
void PrintTo(const TestDatabaseKind &kind, std::ostream *os);

// Base of a suite that runs on every kind of database: each test gets a fresh database of its
// kind. A kind that cannot run here is skipped, or fails when ZEL_REQUIRE_DATABASES is set (as
// the test command does once the services run).
class DatabaseTest : public testing::TestWithParam<TestDatabaseKind>
{
protected:
    void SetUp() override;
    void TearDown() override;

    TestDatabase &Database() { return *database_; }

private:
    std::unique_ptr<TestDatabase> database_;
};

} // namespace zel::test
