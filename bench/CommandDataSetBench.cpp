// GetSQLValue of a one-row SQLite query, called 10,000 times, against a prepared QSqlQuery that
// reads the same value: what the command dataset adds per call (view reset, provider hand-over,
// the local application server, the open through the provider, and the transaction bracket).
// The ratios are printed at the end of the run.

#include <zel/data/ZELClientDataSet.h>
#include <zel/platform/db/TDataSetProvider.h>
#include <zel/platform/db/TIBDatabase.h>
#include <zel/platform/db/TIBQuery.h>
#include <zel/platform/db/TIBTransaction.h>

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <stdexcept>

namespace zel::bench {
namespace {

constexpr int Calls = 10000;
constexpr int Rows = 1000;
const char *const Select = "SELECT NAME FROM ITEMS WHERE ID = 421";
const char *const Expected = "name 421";

void check(bool ok, const QString &what)
{
    if (!ok)
        throw std::runtime_error(what.toStdString());
}

void makeTable(const QString &path)
{
    {
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("make"));
        db.setDatabaseName(path);
        check(db.open(), db.lastError().text());
        QSqlQuery query(db);
        check(query.exec(QStringLiteral("CREATE TABLE ITEMS (ID INTEGER PRIMARY KEY, NAME TEXT, "
                                        "AMOUNT REAL)")),
              query.lastError().text());
        db.transaction();
        query.prepare(QStringLiteral("INSERT INTO ITEMS VALUES (?, ?, ?)"));
        for (int i = 1; i <= Rows; ++i) {
            query.bindValue(0, i);
            query.bindValue(1, QStringLiteral("name %1").arg(i));
            query.bindValue(2, i * 0.5);
            check(query.exec(), query.lastError().text());
        }
        check(db.commit(), db.lastError().text());
    }
    QSqlDatabase::removeDatabase(QStringLiteral("make"));
}

void callCounters(benchmark::State &state)
{
    state.counters["calls/s"] =
        benchmark::Counter(double(Calls) * double(state.iterations()), benchmark::Counter::kIsRate);
}

// The command dataset as an application wires it: its provider over a query that is also its
// source, so that each call starts the source's transaction before the open and commits it after.
// Without the source nothing is bracketed: the transaction that the first read starts stays open,
// so the calls take no lock of SQLite's each, as the peer's do.
void getSQLValue(benchmark::State &state, const QString &path, bool bracketed)
{
    TComponent owner(nullptr);
    auto *database = new TIBDatabase(&owner);
    database->SetDriverName(QStringLiteral("QSQLITE"));
    database->SetDatabaseName(path);
    auto *transaction = new TIBTransaction(&owner);
    transaction->SetDefaultDatabase(database);
    database->SetDefaultTransaction(transaction);
    auto *query = new TIBQuery(&owner);
    query->SetDatabase(database);
    auto *provider = new TDataSetProvider(&owner);
    provider->SetDataSet(query);
    auto *command = new TZELClientDataSet(&owner);
    command->SetDataSetProvider(provider);
    if (bracketed)
        command->SetSourceIBDataSet(query);
    IZELCommandDataSet &commands = *command;
    const QString select = QString::fromLatin1(Select);
    for (auto _ : state) {
        for (int i = 0; i < Calls; ++i) {
            const QVariant value = commands.GetSQLValue(select);
            benchmark::DoNotOptimize(value);
        }
    }
    check(commands.GetSQLValue(select).toString() == QLatin1String(Expected),
          QStringLiteral("command dataset: wrong value"));
    callCounters(state);
}

void preparedQuery(benchmark::State &state, const QString &path)
{
    {
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("peer"));
        db.setDatabaseName(path);
        check(db.open(), db.lastError().text());
        QSqlQuery query(db);
        query.setForwardOnly(true);
        check(query.prepare(QString::fromLatin1(Select)), query.lastError().text());
        QVariant value;
        for (auto _ : state) {
            for (int i = 0; i < Calls; ++i) {
                check(query.exec(), query.lastError().text());
                value = query.next() ? query.value(0) : QVariant();
                benchmark::DoNotOptimize(value);
            }
        }
        check(value.toString() == QLatin1String(Expected), QStringLiteral("query: wrong value"));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("peer"));
    callCounters(state);
}

// Collects the median time of every benchmark to print the ratios after the run: the machine
// may be shared, and the median of several repetitions shrugs off what others run meanwhile.
class TRatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs)
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median" &&
                !run.error_occurred)
                times[run.run_name.function_name] = run.GetAdjustedRealTime();
    }
    std::map<std::string, double> times;
};

void printRatio(const TRatioReporter &reporter, const char *ours, const char *peer,
                const char *goal)
{
    const auto a = reporter.times.find(ours), b = reporter.times.find(peer);
    if (a == reporter.times.end() || b == reporter.times.end())
        return;
    std::printf("%-28s / %-26s = %5.2f  (%.2f us / %.2f us per call; goal: %s)\n", ours, peer,
                a->second / b->second, a->second * 1000.0 / Calls, b->second * 1000.0 / Calls,
                goal);
}

} // namespace
} // namespace zel::bench

int main(int argc, char **argv)
{
    using namespace zel::bench;
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    QTemporaryDir directory;
    const QString path = directory.filePath(QStringLiteral("command.sqlite"));
    makeTable(path);
    auto configure = [](benchmark::internal::Benchmark *b) {
        b->Unit(benchmark::kMillisecond)
            ->Iterations(3)
            ->Repetitions(7)
            ->ReportAggregatesOnly(true)
            ->UseRealTime();
    };
    configure(benchmark::RegisterBenchmark(
        "Sqlite/GetSQLValue", [&](benchmark::State &s) { getSQLValue(s, path, true); }));
    configure(benchmark::RegisterBenchmark(
        "Sqlite/GetSQLValueNoSource", [&](benchmark::State &s) { getSQLValue(s, path, false); }));
    configure(benchmark::RegisterBenchmark("Sqlite/PreparedQSqlQuery",
                                           [&](benchmark::State &s) { preparedQuery(s, path); }));
    TRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\n");
    printRatio(reporter, "Sqlite/GetSQLValue", "Sqlite/PreparedQSqlQuery", "<= 3");
    printRatio(reporter, "Sqlite/GetSQLValueNoSource", "Sqlite/PreparedQSqlQuery",
               "for information");
    benchmark::Shutdown();
    return 0;
}
