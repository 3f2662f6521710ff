// Sixteen users on one database server for a fixed time (ZEL_LOAD_SECONDS, 60 by default), each a
// process with its own connection: searches, counter increments with ExecuteSQL and edits applied
// with ApplyUpdates through the command dataset, against the same work done with plain QSqlQuery.
// On the Firebird server and the PostgreSQL server of scripts/services: eval
// "$(scripts/services env)". The ratio of rounds per second is printed for each at the end.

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
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace zel::bench {
namespace {

// Measures throughput with many client processes on one database: main picks the servers whose
// login is set and registers one benchmark for each server and mode. A run goes through Users16,
// which builds a throwaway TLoadDatabase, has RunUsers start the clients on it and adds up the
// counts they print. The rate goes into roundsPerSecond, which main reads after
// RunSpecifiedBenchmarks returns. The database must outlive the clients, so it belongs to the same
// loop iteration that waits for them.
constexpr int Users = 16;
constexpr int Rows = 4;

// A server of scripts/services, and how a new database on it is named.
struct TServer
{
    const char *label;
    QString driver;
    QString user;
    QString password;
    std::function<QString(const QString &unique)> databaseName;

    // For Firebird the user falls back to a default, so the password decides; for Postgres both
    // variables must be set.
    bool Available() const { return !user.isEmpty() && !password.isEmpty(); }
};

// Login values are read here, but host, port and directory only when databaseName is called.
std::vector<TServer> servers()
{
    return {
        {"Firebird", QStringLiteral("QIBASE"),
         qEnvironmentVariable("ZEL_FB_USER", QStringLiteral("SYSDBA")),
         qEnvironmentVariable("ZEL_FB_PASSWORD"),
         [](const QString &unique) {
             // With host db, port 3050, directory /data and unique ab12 this gives
             // db/3050:/data/ab12.fdb.
             return QStringLiteral("%1/%2:%3/%4.fdb")
                 .arg(qEnvironmentVariable("ZEL_FB_HOST"),
                      qEnvironmentVariable("ZEL_FB_PORT", QStringLiteral("3050")),
                      qEnvironmentVariable("ZEL_FB_SERVER_DIR"), unique);
         }},
        {"Postgres", QStringLiteral("QPSQL"), qEnvironmentVariable("ZEL_PG_USER"),
         qEnvironmentVariable("ZEL_PG_PASSWORD"),
         [](const QString &unique) {
             // With host db, port 5432 and unique ab12 this gives db/5432:zel_load_ab12. The
             // prefix makes the name start with a letter even when the unique part starts with a
             // digit.
             return QStringLiteral("%1/%2:zel_load_%3")
                 .arg(qEnvironmentVariable("ZEL_PG_HOST"),
                      qEnvironmentVariable("ZEL_PG_PORT", QStringLiteral("5432")), unique);
         }},
    };
}

// A database of its own on the server, dropped at the end.
class TLoadDatabase
{
public:
    explicit TLoadDatabase(const TServer &server)
        : database_(nullptr)
    {
        database_.SetDriverName(server.driver);
        // Id128 gives 32 hexadecimal digits without braces or hyphens, so the result fits both a
        // file name and an unquoted database name.
        database_.SetDatabaseName(server.databaseName(QUuid::createUuid().toString(QUuid::Id128)));
        database_.Params()->Add(QStringLiteral("user_name=") + server.user);
        database_.Params()->Add(QStringLiteral("password=") + server.password);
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
        // The users run without a connection held from here; the destructor opens one again to
        // drop the database.
        database_.Close();
    }

    ~TLoadDatabase()
    {
        // An exception leaving a destructor would end the program, so a failed drop is only
        // printed and the database stays on the server.
        try {
            database_.Open();
            database_.DropDatabase();
        } catch (const EDatabaseError &error) {
            std::fprintf(stderr, "%s\n", error.Message().toUtf8().constData());
        }
    }

    QString Name() const { return database_.DatabaseName(); }

private:
    void Run(const QString &sql)
    {
        TIBQuery query(nullptr);
        query.SetDatabase(&database_);
        query.SQL()->SetText(sql);
        query.ExecSQL();
        // Each statement is committed by itself, so a table exists for the inserts that follow it
        // and for the clients' own connections.
        transaction_.Commit();
    }

    // Declared before transaction_, so it is destroyed after the transaction that points to it.
    TIBDatabase database_;
    TIBTransaction transaction_{nullptr};
};

// Runs the users side by side; returns the rounds they finished, -1 when one failed.
int RunUsers(const TServer &server, const QString &database, const char *mode, int seconds)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("ZEL_LOAD_DATABASE"), database);
    environment.insert(QStringLiteral("ZEL_LOAD_DRIVER"), server.driver);
    environment.insert(QStringLiteral("ZEL_LOAD_USER"), server.user);
    environment.insert(QStringLiteral("ZEL_LOAD_PASSWORD"), server.password);
    std::vector<std::unique_ptr<QProcess>> users;
    // All processes are started before the first wait; waiting inside this loop would run the
    // users one after another.
    for (int user = 0; user < Users; ++user) {
        auto process = std::make_unique<QProcess>();
        process->setProcessEnvironment(environment);
        process->start(ZEL_LOAD_CLIENT, {QString::number(user), QStringLiteral("0"),
                                         QString::number(seconds), QString::fromLatin1(mode)});
        users.push_back(std::move(process));
    }
    int rounds = 0;
    bool failed = false;
    for (auto &process : users) {
        process->waitForFinished(-1);
        // A failure doesn't end the loop: the remaining users are still waited for and their error
        // lines printed.
        failed = failed || process->exitCode() != 0;
        for (const QByteArray &line : process->readAllStandardOutput().split('\n')) {
            // The count is the third word: "rounds 5 120" adds 120. A line with fewer words adds
            // 0.
            if (line.startsWith("rounds "))
                rounds += line.split(' ').value(2).toInt();
            else if (line.startsWith("error "))
                std::fprintf(stderr, "%s: %s\n", mode, line.constData());
        }
    }
    return failed ? -1 : rounds;
}

// Keyed by label and mode, as in "Firebird/components", without the "/Users16/" of the benchmark
// names. A failed run stores nothing.
std::map<std::string, double> roundsPerSecond;

void Users16(benchmark::State &state, const TServer &server, const char *mode)
{
    // An unset, non-numeric, zero or negative value gives 60.
    const int seconds = qEnvironmentVariableIntValue("ZEL_LOAD_SECONDS") > 0
                            ? qEnvironmentVariableIntValue("ZEL_LOAD_SECONDS")
                            : 60;
    for (auto _ : state) {
        state.PauseTiming();
        TLoadDatabase database(server);
        state.ResumeTiming();
        QElapsedTimer timer;
        timer.start();
        const int rounds = RunUsers(server, database.Name(), mode, seconds);
        // Runs from the first process start to the last exit, so startup and connecting count too:
        // 9600 rounds in 61.5 s give 156.1 per second, not 160.
        const double elapsed = double(timer.nsecsElapsed()) / 1e9;
        if (rounds < 0) {
            state.SkipWithError("a user failed");
            return;
        }
        // Required by UseManualTime; creating and dropping the database stay out of the reported
        // time.
        state.SetIterationTime(elapsed);
        const std::string key = std::string(server.label) + '/' + mode;
        roundsPerSecond[key] = double(rounds) / elapsed;
        state.counters["rounds_per_s"] = roundsPerSecond[key];
    }
}

} // namespace
} // namespace zel::bench

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    std::vector<zel::bench::TServer> available;
    for (const zel::bench::TServer &server : zel::bench::servers())
        if (server.Available())
            available.push_back(server);
    if (available.empty()) {
        std::fprintf(stderr, "no database server: eval \"$(scripts/services env)\" first\n");
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    for (const zel::bench::TServer &server : available)
        for (const char *mode : {"components", "qsql"})
            benchmark::RegisterBenchmark((std::string(server.label) + "/Users16/" + mode).c_str(),
                                         [server, mode](benchmark::State &state) {
                                             // Runs only inside RunSpecifiedBenchmarks, after the
                                             // loop variables are gone, hence the captures by
                                             // value.
                                             zel::bench::Users16(state, server, mode);
                                         })
                ->Iterations(1)
                ->UseManualTime()
                ->Unit(benchmark::kSecond);
    benchmark::RunSpecifiedBenchmarks();
    const auto &rates = zel::bench::roundsPerSecond;
    for (const zel::bench::TServer &server : available) {
        const std::string ours = std::string(server.label) + "/components";
        const std::string peer = std::string(server.label) + "/qsql";
        // A rate is missing when its run failed or was filtered out on the command line; a peer
        // rate of zero would divide by zero.
        if (rates.count(ours) && rates.count(peer) && rates.at(peer) > 0)
            std::printf("\n%s: rounds per second, command dataset / plain QSqlQuery: %.2f\n",
                        server.label, rates.at(ours) / rates.at(peer));
    }
    return 0;
}
