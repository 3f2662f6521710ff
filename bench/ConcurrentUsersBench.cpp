// Sixteen users on one Firebird server for a fixed time (ZEL_LOAD_SECONDS, 60 by default), each a
// process with its own connection: searches, counter increments with ExecuteSQL and edits applied
// with ApplyUpdates through the command dataset, against the same work done with plain QSqlQuery.
// Needs the server of scripts/services: eval "$(scripts/services env)". The ratio of rounds per
// second is printed at the end of the run.

#include <zel/platform/db/DBExceptions.h>
#include <zel/platform/db/TIBDatabase.h>
#include <zel/platform/db/TIBQuery.h>
#include <zel/platform/db/TIBTransaction.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QUuid>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <memory>
#include <vector>

namespace zel::bench {
namespace {

// Measures how many rounds of work sixteen client processes finish on a Firebird server, once
// through the components and once through plain QSqlQuery. For each mode Users16 creates a fresh
// TLoadDatabase, lets RunUsers start the processes and add up the rounds they print, and stores
// the rate in roundsPerSecond. The database must outlive the processes and is dropped when the
// iteration ends. main compares the two rates after the run.
constexpr int Users = 16;
constexpr int Rows = 4;

// Returns a different name on every call because of the UUID, so the result must be kept.
// TLoadDatabase stores it in its database component and hands it out through Name.
QString ServerDatabase()
{
    return QStringLiteral("%1/%2:%3/%4.fdb")
        .arg(qEnvironmentVariable("ZEL_FB_HOST"),
             qEnvironmentVariable("ZEL_FB_PORT", QStringLiteral("3050")),
             qEnvironmentVariable("ZEL_FB_SERVER_DIR"), QUuid::createUuid().toString(QUuid::Id128));
}

// A database of its own on the server, dropped at the end.
class TLoadDatabase
{
public:
    // Creates the database before the transaction is used, then the tables, then rows 1 to 4 of
    // each with their numbers at 0. With fewer rows than users, the sixteen have to share them.
    // The connection is closed at the end, so this process is not attached while the load runs.
    TLoadDatabase()
        : database_(nullptr)
    {
        database_.SetDatabaseName(ServerDatabase());
        database_.Params()->Add(QStringLiteral("user_name=") +
                                qEnvironmentVariable("ZEL_FB_USER", QStringLiteral("SYSDBA")));
        database_.Params()->Add(QStringLiteral("password=") +
                                qEnvironmentVariable("ZEL_FB_PASSWORD"));
        database_.CreateDatabase();
        transaction_.SetDefaultDatabase(&database_);
        database_.SetDefaultTransaction(&transaction_);
        Run("CREATE TABLE COUNTERS (ID INTEGER NOT NULL PRIMARY KEY, N INTEGER NOT NULL)");
        Run("CREATE TABLE ITEMS (ID INTEGER NOT NULL PRIMARY KEY, NAME VARCHAR(40), "
            "VERSION INTEGER NOT NULL)");
        for (int row = 1; row <= Rows; ++row) {
            Run(QStringLiteral("INSERT INTO COUNTERS VALUES (%1, 0)").arg(row));
            Run(QStringLiteral("INSERT INTO ITEMS VALUES (%1, NULL, 0)").arg(row));
        }
        database_.Close();
    }

    ~TLoadDatabase()
    {
        // The constructor left the database closed, and it must be open to be dropped. The
        // exception is caught here because one that leaves a destructor ends the program.
        try {
            database_.Open();
            database_.DropDatabase();
        } catch (const EDatabaseError &error) {
            std::fprintf(stderr, "%s\n", error.Message().toUtf8().constData());
        }
    }

    QString Name() const { return database_.DatabaseName(); }

private:
    // Commits after every statement, since in Firebird a new table can be used only once the
    // transaction that created it has been committed.
    void Run(const QString &sql)
    {
        TIBQuery query(nullptr);
        query.SetDatabase(&database_);
        query.SQL()->SetText(sql);
        query.ExecSQL();
        transaction_.Commit();
    }

    TIBDatabase database_;
    TIBTransaction transaction_{nullptr};
};

// Runs the users side by side; returns the rounds they finished, -1 when one failed.
int RunUsers(const QString &database, const char *mode, int seconds)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The database name travels in the environment, beside the connection settings that the
    // children inherit from this process.
    environment.insert(QStringLiteral("ZEL_LOAD_DATABASE"), database);
    std::vector<std::unique_ptr<QProcess>> users;
    for (int user = 0; user < Users; ++user) {
        auto process = std::make_unique<QProcess>();
        process->setProcessEnvironment(environment);
        // start does not wait for the program to finish, so the loop launches all the users before
        // any is waited for, and they run at the same time.
        process->start(ZEL_LOAD_CLIENT, {QString::number(user), QStringLiteral("0"),
                                         QString::number(seconds), QString::fromLatin1(mode)});
        users.push_back(std::move(process));
    }
    int rounds = 0;
    bool failed = false;
    for (auto &process : users) {
        // Waits without a time limit. Every process is waited for even after one has failed, so
        // that none is still running when the caller drops the database.
        process->waitForFinished(-1);
        failed = failed || process->exitCode() != 0;
        for (const QByteArray &line : process->readAllStandardOutput().split('\n')) {
            // The count is the third word of the line: "rounds 3 1250" adds 1250. A line without a
            // third word adds 0, because value returns an empty array when the index is out of
            // range.
            if (line.startsWith("rounds "))
                rounds += line.split(' ').value(2).toInt();
            else if (line.startsWith("error "))
                std::fprintf(stderr, "%s: %s\n", mode, line.constData());
        }
    }
    return failed ? -1 : rounds;
}

std::map<std::string, double> roundsPerSecond;

void Users16(benchmark::State &state, const char *mode)
{
    // A variable that is unset, not a number, zero or negative falls back to 60 seconds.
    const int seconds = qEnvironmentVariableIntValue("ZEL_LOAD_SECONDS") > 0
                            ? qEnvironmentVariableIntValue("ZEL_LOAD_SECONDS")
                            : 60;
    for (auto _ : state) {
        state.PauseTiming();
        TLoadDatabase database;
        state.ResumeTiming();
        QElapsedTimer timer;
        timer.start();
        const int rounds = RunUsers(database.Name(), mode, seconds);
        // The measured time is divided by, rather than the requested one, so starting and ending
        // the processes counts too: 1200 rounds in 62.5 seconds give 19.2 per second.
        const double elapsed = double(timer.nsecsElapsed()) / 1e9;
        if (rounds < 0) {
            // No rate is stored for the failed mode, so main prints no ratio. The return still
            // runs the destructor that drops the database.
            state.SkipWithError("a user failed");
            return;
        }
        // UseManualTime makes the library report this value, which leaves out creating and
        // dropping the database.
        state.SetIterationTime(elapsed);
        roundsPerSecond[mode] = double(rounds) / elapsed;
        state.counters["rounds_per_s"] = roundsPerSecond[mode];
    }
}

} // namespace
} // namespace zel::bench

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    if (qEnvironmentVariableIsEmpty("ZEL_FB_HOST") ||
        qEnvironmentVariableIsEmpty("ZEL_FB_PASSWORD")) {
        std::fprintf(stderr, "no Firebird server: eval \"$(scripts/services env)\" first\n");
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    // One iteration is enough, since its length is already set by the number of seconds. The mode
    // serves as the benchmark's suffix, the client's argument and the key in roundsPerSecond.
    for (const char *mode : {"components", "qsql"})
        benchmark::RegisterBenchmark((std::string("Users16/") + mode).c_str(), zel::bench::Users16,
                                     mode)
            ->Iterations(1)
            ->UseManualTime()
            ->Unit(benchmark::kSecond);
    benchmark::RunSpecifiedBenchmarks();
    const auto &rates = zel::bench::roundsPerSecond;
    // Either rate may be missing after a failure or a filter, and a rate of zero cannot be divided
    // by. Above 1 means that the command dataset finished more rounds.
    if (rates.count("components") && rates.count("qsql") && rates.at("qsql") > 0)
        std::printf("\nrounds per second, command dataset / plain QSqlQuery: %.2f\n",
                    rates.at("components") / rates.at("qsql"));
    return 0;
}
