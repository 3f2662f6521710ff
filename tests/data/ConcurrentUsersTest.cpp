#include "support/TestDatabases.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QSqlError>
#include <QSqlQuery>
#include <map>
#include <memory>
#include <vector>

namespace zel::test {
namespace {

// What the users together say they did.
struct TTotals
{
    std::map<int, int> increments;
    std::map<int, int> edits;
    int conflicts = 0;
    int reconciled = 0;
    int rounds = 0;
    QStringList errors;
};

// Sixteen users, each a process of its own with its own connection and command dataset, search,
// add to counters and edit rows of one server at once, on rows that overlap. Afterwards the
// database holds exactly what they say was written: each counter the sum of the increments that
// reported success, each row's VERSION the number of its edits that were written (an edit writes
// its VERSION one up from what it read and finds the row by the values it read, so an edit that
// overwrote another user's would leave VERSION short). Every other increment was refused as a
// conflict and every other edit came back as a reconcile error; every user ended.
class ConcurrentUsersTest : public DatabaseTest
{
protected:
    static constexpr int users = 16;
    static constexpr int rounds = 12;
    static constexpr int rows = 4;

    void Exec(QSqlDatabase database, const QString &sql)
    {
        QSqlQuery query(database);
        ASSERT_TRUE(query.exec(sql))
            << sql.toStdString() << ": " << query.lastError().text().toStdString();
    }

    TTotals RunUsers()
    {
        const ConnectionSettings &settings = Database().Settings();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("ZEL_LOAD_DATABASE", QStringLiteral("%1/%2:%3")
                                                    .arg(settings.hostName)
                                                    .arg(settings.port)
                                                    .arg(settings.databaseName));
        environment.insert("ZEL_FB_USER", settings.userName);
        environment.insert("ZEL_FB_PASSWORD", settings.password);
        // The users are the load, not what is under test: under the sanitizers their leak check
        // would only find what the Firebird client library keeps until the process ends.
        const QString sanitizer = environment.value("ASAN_OPTIONS");
        if (!sanitizer.isEmpty())
            environment.insert("ASAN_OPTIONS", sanitizer + ":detect_leaks=0");
        std::vector<std::unique_ptr<QProcess>> children;
        for (int user = 0; user < users; ++user) {
            auto child = std::make_unique<QProcess>();
            child->setProcessEnvironment(environment);
            child->setProcessChannelMode(QProcess::ForwardedErrorChannel);
            child->start(ZEL_LOAD_CLIENT, {QString::number(user), QString::number(rounds),
                                           QStringLiteral("0"), QStringLiteral("components")});
            EXPECT_TRUE(child->waitForStarted()) << child->errorString().toStdString();
            children.push_back(std::move(child));
        }
        TTotals totals;
        for (auto &child : children) {
            // A bound against a hang only: each user does a fixed number of rounds.
            EXPECT_TRUE(child->waitForFinished(15 * 60 * 1000)) << "a user hung";
            EXPECT_EQ(child->exitStatus(), QProcess::NormalExit);
            for (const QString &line : QString::fromUtf8(child->readAllStandardOutput())
                                           .split(u'\n', Qt::SkipEmptyParts)) {
                const QStringList parts = line.split(u' ');
                const QString &name = parts[0];
                const int count = parts.value(2).toInt();
                if (name == "increment")
                    totals.increments[parts[1].toInt()] += count;
                else if (name == "edit")
                    totals.edits[parts[1].toInt()] += count;
                else if (name == "conflict")
                    totals.conflicts += count;
                else if (name == "reconciled")
                    totals.reconciled += count;
                else if (name == "rounds")
                    totals.rounds += count;
                else
                    totals.errors << line;
            }
        }
        return totals;
    }

    std::map<int, int> Column(QSqlDatabase database, const QString &sql)
    {
        std::map<int, int> values;
        QSqlQuery query(database);
        EXPECT_TRUE(query.exec(sql)) << query.lastError().text().toStdString();
        while (query.next())
            values[query.value(0).toInt()] = query.value(1).toInt();
        return values;
    }
};

TEST_P(ConcurrentUsersTest, EverySuccessIsWrittenOnceAndNoEditOverwritesAnother)
{
    QSqlDatabase setup = Database().Connect();
    Exec(setup, "CREATE TABLE COUNTERS (ID INTEGER NOT NULL PRIMARY KEY, N INTEGER NOT NULL)");
    Exec(setup, "CREATE TABLE ITEMS (ID INTEGER NOT NULL PRIMARY KEY, NAME VARCHAR(40), "
                "VERSION INTEGER NOT NULL)");
    for (int row = 1; row <= rows; ++row) {
        Exec(setup, QStringLiteral("INSERT INTO COUNTERS VALUES (%1, 0)").arg(row));
        Exec(setup, QStringLiteral("INSERT INTO ITEMS VALUES (%1, NULL, 0)").arg(row));
    }

    const TTotals totals = RunUsers();
    EXPECT_TRUE(totals.errors.isEmpty()) << totals.errors.join("\n").toStdString();
    EXPECT_EQ(totals.rounds, users * rounds);

    const std::map<int, int> counters = Column(setup, "SELECT ID, N FROM COUNTERS");
    const std::map<int, int> versions = Column(setup, "SELECT ID, VERSION FROM ITEMS");
    int increments = 0;
    int edits = 0;
    for (int row = 1; row <= rows; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(counters.at(row), totals.increments.count(row) ? totals.increments.at(row) : 0);
        EXPECT_EQ(versions.at(row), totals.edits.count(row) ? totals.edits.at(row) : 0);
        increments += counters.at(row);
        edits += versions.at(row);
    }
    EXPECT_EQ(increments + totals.conflicts, users * rounds);
    EXPECT_EQ(edits + totals.reconciled, users * rounds);
    EXPECT_GT(increments, 0);
    EXPECT_GT(edits, 0);
}

INSTANTIATE_TEST_SUITE_P(FirebirdServer, ConcurrentUsersTest,
                         testing::ValuesIn(TestDatabaseKindNamed("firebird_server")),
                         TestDatabaseKindName);

} // namespace
} // namespace zel::test
