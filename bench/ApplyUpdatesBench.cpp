// Applying 100,000 edited records of a SQLite table through the provider in key-only mode,
// against a prepared UPDATE loop in one transaction, which is what the provider's work comes
// down to. The ratio is printed at the end of the run.

#include <zel/platform/db/TClientDataSet.h>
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

// Used for the table, for both loops and for the rates, so the two benchmarks do the same number
// of updates.
constexpr int Rows = 100000;

// Nothing here catches the exception, so a failed step ends the run instead of giving a time for
// incomplete work.
void check(bool ok, const QString &what)
{
    if (!ok)
        throw std::runtime_error(what.toStdString());
}

// Fills BENCH with IDs from 1 to Rows without gaps, which preparedLoop relies on when it counts
// through them.
void makeTable(const QString &path)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("make"));
    db.setDatabaseName(path);
    check(db.open(), db.lastError().text());
    {
        // The inner block destroys the query before the connection is removed; Qt requires that no
        // query still uses it.
        QSqlQuery query(db);
        check(query.exec(QStringLiteral("CREATE TABLE BENCH (ID INTEGER PRIMARY KEY, NAME TEXT, "
                                        "AMOUNT REAL, CREATED TEXT)")),
              query.lastError().text());
        // One transaction for all inserts; otherwise SQLite would commit each row on its own,
        // which is far slower.
        db.transaction();
        query.prepare(QStringLiteral("INSERT INTO BENCH VALUES (?, ?, ?, ?)"));
        for (int i = 1; i <= Rows; ++i) {
            query.bindValue(0, i);
            // Padded with zeros to fifteen digits, so all the names have the same length.
            query.bindValue(1, QStringLiteral("name %1").arg(i, 15, 10, QLatin1Char('0')));
            query.bindValue(2, i * 0.5);
            query.bindValue(3, QStringLiteral("2024-01-01"));
            check(query.exec(), query.lastError().text());
        }
        db.commit();
    }
    // Drops the last handle on the connection, for the same reason as the block above.
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("make"));
}

// A new AMOUNT for every record, different at each round so that every UPDATE changes its row.
double amountOf(int id, int round)
{
    // For ID 10 the table starts at 5.0, round 1 gives 6.0 and round 2 gives 7.0. Round 0 would
    // equal the starting value, so the callers count up before the first use.
    return id * 0.5 + round;
}

// Measures ApplyUpdates alone. Rows go from query through provider to client, are edited there
// outside the measured time, and return through the provider as updates. The components belong to
// owner, which frees them at the end.
void applyUpdates(benchmark::State &state, const QString &path)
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
    query->SQL()->SetText(QStringLiteral("SELECT ID, NAME, AMOUNT, CREATED FROM BENCH"));
    auto *provider = new TDataSetProvider(&owner);
    provider->SetDataSet(query);
    // Records are found by their key without comparing old values, which matches the WHERE ID = ?
    // of the prepared loop.
    provider->SetUpdateMode(upWhereKeyOnly);
    auto *client = new TClientDataSet(&owner);
    client->SetProvider(provider);
    client->Open();
    // Ends the transaction that the reading used, so the updates do not run inside it.
    transaction->Commit();
    TField *id = client->FieldByName(QStringLiteral("ID"));
    TField *amount = client->FieldByName(QStringLiteral("AMOUNT"));
    // Far from the rounds of preparedLoop, which start at 1: the two benchmarks share one table,
    // and neither should write amounts that the other left there.
    int round = 1000;
    for (auto _ : state) {
        // Editing 100,000 records is only preparation and must not count.
        state.PauseTiming();
        ++round;
        for (client->First(); !client->Eof(); client->Next()) {
            client->Edit();
            amount->SetAsFloat(amountOf(id->AsInteger(), round));
            client->Post();
        }
        // Proves two things at each round: every record was changed, and the round before left no
        // change behind.
        check(client->ChangeCount() == Rows, QStringLiteral("wrong change count"));
        state.ResumeTiming();
        // The limit 0 accepts no error, so a time is only reported when all the records were
        // written.
        check(client->ApplyUpdates(0) == 0, QStringLiteral("the provider reported errors"));
    }
    // With kIsRate the library divides by the measured time: five rounds of 100,000 rows make
    // 500,000 rows over the sum of their times.
    state.counters["rows/s"] =
        benchmark::Counter(double(Rows) * double(state.iterations()), benchmark::Counter::kIsRate);
}

// The yardstick: the same updates sent directly through Qt, without datasets. Starting the
// transaction, preparing the statement and committing are all inside the measured time.
void preparedLoop(benchmark::State &state, const QString &path)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("loop"));
    db.setDatabaseName(path);
    check(db.open(), db.lastError().text());
    int round = 0;
    for (auto _ : state) {
        ++round;
        check(db.transaction(), db.lastError().text());
        QSqlQuery update(db);
        update.prepare(QStringLiteral("UPDATE BENCH SET AMOUNT = ? WHERE ID = ?"));
        for (int id = 1; id <= Rows; ++id) {
            update.bindValue(0, amountOf(id, round));
            update.bindValue(1, id);
            // An UPDATE that matches no row succeeds in SQL, so the affected count is tested too.
            check(update.exec() && update.numRowsAffected() == 1, update.lastError().text());
        }
        check(db.commit(), db.lastError().text());
    }
    state.counters["rows/s"] =
        benchmark::Counter(double(Rows) * double(state.iterations()), benchmark::Counter::kIsRate);
}

// Prints as the console reporter does and also keeps the real time of each benchmark, from which
// main computes the ratio.
class TRatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        // Aggregates such as means and failed runs are skipped; with repetitions the last run
        // wins. The function name is the key because the full run name also carries suffixes for
        // the iterations and the time type, and the lookups in main would miss it.
        for (const Run &run : runs)
            if (run.run_type == Run::RT_Iteration && !run.error_occurred)
                times[run.run_name.function_name] = run.GetAdjustedRealTime();
    }
    std::map<std::string, double> times;
};

} // namespace
} // namespace zel::bench

// Makes the table once, runs both benchmarks on it in the order registered, then prints how they
// compare.
int main(int argc, char **argv)
{
    using namespace zel::bench;
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    // Deletes the folder and the database when main ends. It must outlive the runs, which open the
    // file by its path.
    QTemporaryDir directory;
    const QString path = directory.filePath(QStringLiteral("apply.sqlite"));
    makeTable(path);
    // Both benchmarks use five iterations, milliseconds and real time, so their times can be
    // divided directly; real time also counts waiting for the disk.
    benchmark::RegisterBenchmark("Sqlite/ApplyUpdates",
                                 [&](benchmark::State &s) { applyUpdates(s, path); })
        ->Unit(benchmark::kMillisecond)
        ->Iterations(5)
        ->UseRealTime();
    benchmark::RegisterBenchmark("Sqlite/PreparedUpdateLoop",
                                 [&](benchmark::State &s) { preparedLoop(s, path); })
        ->Unit(benchmark::kMillisecond)
        ->Iterations(5)
        ->UseRealTime();
    TRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto ours = reporter.times.find("Sqlite/ApplyUpdates");
    const auto peer = reporter.times.find("Sqlite/PreparedUpdateLoop");
    // A filter on the command line can leave one benchmark out, and then there is no ratio. For
    // example, 300 ms against 200 ms prints 1.50.
    if (ours != reporter.times.end() && peer != reporter.times.end())
        std::printf("\nSqlite/ApplyUpdates / Sqlite/PreparedUpdateLoop = %.2f  (goal: <= 1.5)\n",
                    ours->second / peer->second);
    benchmark::Shutdown();
    return 0;
}
