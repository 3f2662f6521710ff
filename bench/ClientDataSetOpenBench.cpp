// Opening a 1,000,000-row, 4-column table into a client dataset through its provider, against
// what a Qt user would write (QSqlQueryModel fetched completely, a forward-only QSqlQuery loop)
// and against SQLite's own step loop; then the same on embedded Firebird, and on the server of
// scripts/services over loopback when its settings are in the environment, against a forward-only
// QSqlQuery and the Firebird client library's own fetch loop; and on the PostgreSQL server of
// scripts/services against libpq's own loop. The ratios and the memory taken are printed at the
// end of the run.

#include "support/FirebirdFetchLoop.h"
#include "support/PeakMemory.h"
#include "support/PostgresLoop.h"
#include "support/SqliteStepLoop.h"

#include <zel/platform/db/TClientDataSet.h>
#include <zel/platform/db/TDataSetProvider.h>
#include <zel/platform/db/TIBDatabase.h>
#include <zel/platform/db/TIBQuery.h>
#include <zel/platform/db/TIBTransaction.h>

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUuid>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <malloc.h>
#include <map>
#include <memory>
#include <sqlite3.h>
#include <stdexcept>

namespace zel::bench {
namespace {

// Every reader checks its row count against this, so a partial read cannot pass for a fast one.
constexpr int Rows = 1000000;
// ID (8 bytes), NAME (20 letters), AMOUNT (8 bytes), CREATED (10 characters).
constexpr double RawBytesPerRow = 8 + 20 + 8 + 10;
// The column order matters: forwardOnlyQuery fetches the values by position.
const char *const Select = "SELECT ID, NAME, AMOUNT, CREATED FROM BENCH";
// The alphabet is there twice so that ten letters can be cut from any start between 0 and 25
// without wrapping: the furthest cut ends at 35 of 52.
const QByteArray Alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHIJKLMNOPQRSTUVWXYZ";

// Row i of the table, the same on both databases.
QByteArray nameOf(int i)
{
    // The first half changes with each row, the second every 26 rows, and the pair repeats after
    // 676. Row 28 starts at 2 and at 1, which gives CDEFGHIJKL followed by BCDEFGHIJK.
    return Alphabet.mid(i % 26, 10) + Alphabet.mid((i / 26) % 26, 10);
}
double amountOf(int i)
{
    // Spreads the amounts over 0.00 to 999.99: row 20 gives 158380, then 58380, then 583.80. The
    // product needs 64 bits, as the last row reaches 7,919,000,000.
    return double((qint64(i) * 7919) % 100000) / 100.0;
}
QByteArray createdOf(int i)
{
    // Runs from 2015-01-01 to 2024-12-28 and starts again after 3650 rows; row 1 gets 2015-01-02.
    // The ISO form has the ten characters that RawBytesPerRow counts on.
    return QDate(2015, 1, 1).addDays(i % 3650).toString(QStringLiteral("yyyy-MM-dd")).toLatin1();
}

void check(bool ok, const QString &what)
{
    // Turns a failed step into an exception. main catches it only around the final drops, so a
    // failure while making or reading a table ends the run instead of yielding a wrong figure.
    if (!ok)
        throw std::runtime_error(what.toStdString());
}

void makeSqlite(const QString &path)
{
    sqlite3 *db = nullptr;
    check(sqlite3_open(QFile::encodeName(path).constData(), &db) == SQLITE_OK, "sqlite open");
    // The BEGIN at the end puts the inserts into one transaction; without it SQLite would commit
    // each of the million rows separately.
    check(sqlite3_exec(db,
                       "CREATE TABLE BENCH (ID INTEGER PRIMARY KEY, NAME TEXT, AMOUNT REAL, "
                       "CREATED TEXT); BEGIN",
                       nullptr, nullptr, nullptr) == SQLITE_OK,
          "sqlite create");
    sqlite3_stmt *insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO BENCH VALUES (?, ?, ?, ?)", -1, &insert, nullptr);
    for (int i = 1; i <= Rows; ++i) {
        const QByteArray name = nameOf(i), created = createdOf(i);
        sqlite3_bind_int64(insert, 1, i);
        // SQLITE_TRANSIENT makes SQLite copy the text at once. The binding outlives this turn of
        // the loop, while the byte array does not.
        sqlite3_bind_text(insert, 2, name.constData(), int(name.size()), SQLITE_TRANSIENT);
        sqlite3_bind_double(insert, 3, amountOf(i));
        sqlite3_bind_text(insert, 4, created.constData(), int(created.size()), SQLITE_TRANSIENT);
        check(sqlite3_step(insert) == SQLITE_DONE, "sqlite insert");
        // A statement that has been stepped must be reset before new values can be bound to it.
        sqlite3_reset(insert);
    }
    // Has to precede the close, which SQLite refuses while a statement is still alive.
    sqlite3_finalize(insert);
    check(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK, "sqlite commit");
    sqlite3_close(db);
}

// A Firebird database to read: a path for the embedded engine (user SYSDBA, no password), or
// host/port:path on a server with its password.
struct TFirebird
{
    QString target;
    QString password;
};

QString sqlString(QString text)
{
    // Doubling the quotes keeps them inside the SQL literal: O'Neil becomes 'O''Neil'. The text is
    // taken by value because replace changes it.
    return QLatin1Char('\'') + text.replace(QLatin1Char('\''), QLatin1String("''")) +
           QLatin1Char('\'');
}

void runIsql(const QString &script)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    // With -b isql stops at the first error and reports it in its exit code, which the check below
    // relies on; -q leaves out the banner.
    process.start(QStandardPaths::findExecutable(QStringLiteral("isql-fb")),
                  {QStringLiteral("-q"), QStringLiteral("-b")});
    process.write(script.toUtf8());
    // Signals the end of the script; isql would otherwise wait for more input until the timeout.
    process.closeWriteChannel();
    // Waits up to ten minutes. A program that could not be started fails here as well, and the
    // merged output goes into the message.
    check(process.waitForFinished(600000) && process.exitCode() == 0,
          QStringLiteral("isql-fb: ") + QString::fromLocal8Bit(process.readAll()));
}

QString login(const TFirebird &database)
{
    // Starts with a space because it is appended directly to the quoted target in CREATE DATABASE
    // and CONNECT. The password clause is left out when there is none.
    return QStringLiteral(" USER 'SYSDBA'") +
           (database.password.isEmpty()
                ? QString()
                : QStringLiteral(" PASSWORD ") + sqlString(database.password));
}

// Besides answering, this prepares the lock directory, so it has to run before makeFirebird; the
// isql process inherits the variable from this one. Both isql and Qt's driver are needed, one to
// make the table and the other to read it.
bool firebirdAvailable()
{
    if (QStandardPaths::findExecutable(QStringLiteral("isql-fb")).isEmpty() ||
        !QSqlDatabase::isDriverAvailable(QStringLiteral("QIBASE")))
        return false;
    if (qEnvironmentVariableIsEmpty("FIREBIRD_LOCK")) {
        const QString lock = QDir::tempPath() + QStringLiteral("/zel-bench-firebird-lock");
        QDir().mkpath(lock);
        qputenv("FIREBIRD_LOCK", QFile::encodeName(lock));
    }
    return true;
}

// PSQL makes the rows where they are kept.
void makeFirebird(const TFirebird &database)
{
    // Repeats nameOf, amountOf and createdOf in SQL, so a change there must be made here too.
    // SUBSTRING counts from 1, hence the + 1; the BIGINT cast avoids overflow and 100e0 forces a
    // floating-point division. SET TERM changes the terminator so that the semicolons inside the
    // block do not end the statement. The markers are filled by number: target, alphabet, row
    // count, login.
    runIsql(QStringLiteral("CREATE DATABASE %1%4 PAGE_SIZE 8192 DEFAULT CHARACTER SET UTF8;\n"
                           "CREATE TABLE BENCH (ID INTEGER NOT NULL PRIMARY KEY, "
                           "NAME VARCHAR(20), AMOUNT DOUBLE PRECISION, CREATED VARCHAR(10));\n"
                           "COMMIT;\nSET TERM ^;\n"
                           "EXECUTE BLOCK AS DECLARE I INTEGER = 1; "
                           "DECLARE A VARCHAR(52) = '%2'; BEGIN WHILE (I <= %3) DO BEGIN "
                           "INSERT INTO BENCH VALUES (:I, "
                           "SUBSTRING(:A FROM MOD(:I, 26) + 1 FOR 10) || "
                           "SUBSTRING(:A FROM MOD(:I / 26, 26) + 1 FOR 10), "
                           "MOD(CAST(:I AS BIGINT) * 7919, 100000) / 100e0, "
                           "CAST(DATEADD(MOD(:I, 3650) DAY TO DATE '2015-01-01') AS "
                           "VARCHAR(10))); I = I + 1; END END^\n"
                           "SET TERM ;^\nCOMMIT;\n")
                .arg(sqlString(database.target), QString::fromLatin1(Alphabet))
                .arg(Rows)
                .arg(login(database)));
}

void dropFirebird(const TFirebird &database)
{
    // DROP DATABASE acts on the database connected to, so the script connects first.
    runIsql(QStringLiteral("CONNECT %1%2;\nDROP DATABASE;\n")
                .arg(sqlString(database.target), login(database)));
}

// The user and password of each database that needs them, by its target.
std::map<QString, QString> users;
// Filled by main once a server's database is made. A target that is absent here is opened without
// a password.
std::map<QString, QString> passwords;

// The form of components that opens the table: database, transaction, query, provider, client.
struct TForm
{
    // Links the components from the database up to the client dataset and connects at once, so
    // that a benchmark that builds the form before its loop does not time the connection.
    TForm(const QString &driver, const QString &path)
    {
        database = new TIBDatabase(&owner);
        database->SetDriverName(driver);
        database->SetDatabaseName(path);
        // Three cases: a listed target uses its own user, other Firebird targets use SYSDBA, and
        // SQLite gets none.
        if (users.count(path))
            database->Params()->Add(QStringLiteral("user_name=") + users.at(path));
        else if (driver == QLatin1String("QIBASE"))
            database->Params()->Add(QStringLiteral("user_name=SYSDBA"));
        if (passwords.count(path))
            database->Params()->Add(QStringLiteral("password=") + passwords.at(path));
        auto *transaction = new TIBTransaction(&owner);
        transaction->SetDefaultDatabase(database);
        // Open commits through DefaultTransaction, so the database must know the transaction as
        // well as the other way round.
        database->SetDefaultTransaction(transaction);
        auto *query = new TIBQuery(&owner);
        query->SetDatabase(database);
        query->SQL()->SetText(QString::fromLatin1(Select));
        auto *provider = new TDataSetProvider(&owner);
        provider->SetDataSet(query);
        client = new TClientDataSet(&owner);
        client->SetProvider(provider);
        database->Open();
    }

    // Opens the client dataset, ends the reading transaction, and checks what it read.
    void Open()
    {
        client->Open();
        // The row count is taken after the commit, which works because the client dataset holds
        // its records in memory.
        database->DefaultTransaction()->Commit();
        check(client->RecordCount() == Rows, QStringLiteral("client dataset: wrong row count"));
    }

    // Owns the components; the pointers below only refer to them and must not be deleted.
    TComponent owner{nullptr};
    TIBDatabase *database = nullptr;
    TClientDataSet *client = nullptr;
};

QSqlDatabase connect(const QString &driver, const QString &path, const QString &name)
{
    // The name has to be unique: adding a connection under a name in use replaces the earlier one.
    QSqlDatabase db = QSqlDatabase::addDatabase(driver, name);
    db.setDatabaseName(path);
    if (driver == QLatin1String("QIBASE"))
        db.setUserName(QStringLiteral("SYSDBA"));
    if (passwords.count(path))
        db.setPassword(passwords.at(path));
    check(db.open(),
          QStringLiteral("cannot open ") + path + QStringLiteral(": ") + db.lastError().text());
    return db;
}

void rowCounters(benchmark::State &state)
{
    // The rate divides the total by the elapsed time: 5 iterations of 1,000,000 rows in 2 seconds
    // show as 2,500,000 rows/s.
    state.counters["rows/s"] =
        benchmark::Counter(double(Rows) * double(state.iterations()), benchmark::Counter::kIsRate);
}

void openClientDataSet(benchmark::State &state, const QString &driver, const QString &path)
{
    TForm form(driver, path);
    for (auto _ : state) {
        form.Open();
        // The close lies inside the timed loop, so the figure includes releasing the records.
        form.client->Close();
    }
    rowCounters(state);
}

void fetchQueryModel(benchmark::State &state, const QString &path)
{
    QSqlDatabase db = connect(QStringLiteral("QSQLITE"), path, QStringLiteral("model"));
    for (auto _ : state) {
        QSqlQueryModel model;
        model.setQuery(QString::fromLatin1(Select), db);
        // The model fetches SQLite rows in blocks, and rowCount covers only those fetched so far,
        // so the loop has to exhaust it before the count is checked.
        while (model.canFetchMore())
            model.fetchMore();
        check(model.rowCount() == Rows, QStringLiteral("model: wrong row count"));
    }
    rowCounters(state);
}

void forwardOnlyQuery(benchmark::State &state, const QString &driver, const QString &path)
{
    const QString name = QStringLiteral("query ") + path;
    QSqlDatabase db = connect(driver, path, name);
    for (auto _ : state) {
        // An explicit transaction around the read matches what TForm::Open does with its commit.
        db.transaction();
        QSqlQuery query(db);
        // Keeps Qt from caching rows for backward moves, which would add work that this loop does
        // not need.
        query.setForwardOnly(true);
        check(query.exec(QString::fromLatin1(Select)), query.lastError().text());
        // Every value is converted and added up, and DoNotOptimize below keeps the result in use;
        // otherwise the compiler could drop part of the work being measured.
        qint64 sum = 0;
        int rows = 0;
        while (query.next()) {
            sum += query.value(0).toLongLong();
            sum += query.value(1).toString().size();
            sum += qint64(query.value(2).toDouble());
            sum += query.value(3).toString().size();
            ++rows;
        }
        // Releases the cursor before the transaction that it reads in is committed.
        query.finish();
        db.commit();
        benchmark::DoNotOptimize(sum);
        check(rows == Rows, QStringLiteral("query: wrong row count"));
    }
    // A server drops a database only once nobody is attached.
    db.close();
    // removeDatabase expects that no handle to the connection is left, so this last one is emptied
    // first.
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(name);
    rowCounters(state);
}

// The Firebird client library's own loop, the limit of any client of the engine.
void firebirdFetchLoop(benchmark::State &state, const QString &path)
{
    // Connects outside the loop, as the SQLite and libpq loops below do, so that only running the
    // statement is timed.
    TFirebirdFetchLoop loop(path, QStringLiteral("SYSDBA"),
                            passwords.count(path) ? passwords.at(path) : QString());
    for (auto _ : state)
        check(loop.Run(Select) == Rows, QStringLiteral("fetch loop: wrong row count"));
    rowCounters(state);
}

// The server of scripts/services, when its settings are in the environment.
struct TPostgres
{
    QString host = qEnvironmentVariable("ZEL_PG_HOST");
    QString port = qEnvironmentVariable("ZEL_PG_PORT", QStringLiteral("5432"));
    QString user = qEnvironmentVariable("ZEL_PG_USER");
    QString password = qEnvironmentVariable("ZEL_PG_PASSWORD");
    QString maintenance = qEnvironmentVariable("ZEL_PG_DATABASE", QStringLiteral("postgres"));
    // Drawn anew for each object made from the environment, so creating, reading and dropping must
    // share one object or its copies. Id128 gives 32 hexadecimal digits without braces or dashes,
    // which keeps the name valid in SQL without quotes.
    QString name = QStringLiteral("zel_bench_") + QUuid::createUuid().toString(QUuid::Id128);

    // The port and the maintenance database have defaults; these three do not.
    bool Available() const { return !host.isEmpty() && !user.isEmpty() && !password.isEmpty(); }
    // Serves both as the database name given to the components and as the key into users and
    // passwords, so the two uses must stay identical.
    QString Target() const { return host + u'/' + port + u':' + name; }
    QByteArray Conninfo(const QString &database) const
    {
        // Quotes a value for libpq. Backslashes are doubled first, since otherwise those added
        // before the quotes would be doubled too: a'b\c becomes 'a\'b\\c'.
        const auto quoted = [](QString value) {
            return u'\'' +
                   value.replace(u'\\', QLatin1String("\\\\"))
                       .replace(u'\'', QLatin1String("\\'")) +
                   u'\'';
        };
        // One arg call with five values replaces the markers in a single pass, so a percent sign
        // in a password is not taken for a marker.
        return QStringLiteral("host=%1 port=%2 user=%3 password=%4 dbname=%5")
            .arg(quoted(host), quoted(port), quoted(user), quoted(password), quoted(database))
            .toUtf8();
    }
};

// The same rows as on the other engines, made by the server itself.
void makePostgres(const TPostgres &server)
{
    // A database has to be created from a connection to another one. template0 accepts an encoding
    // that differs from the server's default template.
    TPostgresLoop(server.Conninfo(server.maintenance))
        .Execute("CREATE DATABASE " + server.name.toLatin1() +
                 " TEMPLATE template0 ENCODING 'UTF8'");
    TPostgresLoop bench(server.Conninfo(server.name));
    bench.Execute("CREATE TABLE BENCH (ID INTEGER NOT NULL PRIMARY KEY, NAME VARCHAR(20), "
                  "AMOUNT DOUBLE PRECISION, CREATED VARCHAR(10))");
    // The same formulas as nameOf, amountOf and createdOf, to be changed together with them.
    // substr counts from 1, and the bigint cast keeps the product from overflowing.
    bench.Execute("INSERT INTO BENCH SELECT i, substr('" + Alphabet +
                  "', i % 26 + 1, 10) || "
                  "substr('" +
                  Alphabet +
                  "', (i / 26) % 26 + 1, 10), "
                  "((i::bigint * 7919) % 100000) / 100.0, "
                  "to_char(DATE '2015-01-01' + (i % 3650), 'YYYY-MM-DD') "
                  "FROM generate_series(1, " +
                  QByteArray::number(Rows) + ") AS i");
}

void dropPostgres(const TPostgres &server)
{
    // Sent from the maintenance database, as a session cannot drop the one it is in. FORCE ends
    // sessions still attached, which would otherwise make the server refuse.
    TPostgresLoop(server.Conninfo(server.maintenance))
        .Execute("DROP DATABASE " + server.name.toLatin1() + " WITH (FORCE)");
}

void postgresLoop(benchmark::State &state, const TPostgres &server)
{
    TPostgresLoop loop(server.Conninfo(server.name));
    for (auto _ : state)
        check(loop.Run(Select) == Rows, QStringLiteral("libpq loop: wrong row count"));
    rowCounters(state);
}

void sqliteStepLoop(benchmark::State &state, const QString &path)
{
    TSqliteStepLoop loop(path);
    for (auto _ : state)
        check(loop.Run(Select) == Rows, QStringLiteral("step loop: wrong row count"));
    rowCounters(state);
}

// Collects the mean time of every benchmark to print the ratios after the run.
class TRatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        // Prints the usual table; the override only adds the collecting.
        ConsoleReporter::ReportRuns(runs);
        // Aggregates and failed runs are passed over, so a benchmark that failed has no entry and
        // printRatio leaves its lines out. With repetitions, the last one's time stays.
        for (const Run &run : runs)
            if (run.run_type == Run::RT_Iteration && !run.error_occurred)
                times[run.run_name.function_name] = run.GetAdjustedRealTime();
    }
    // Keyed by the bare registered name, without the suffixes for iterations and real time that
    // the console shows, so printRatio can look up the same text.
    std::map<std::string, double> times;
};

void printRatio(const TRatioReporter &reporter, const char *ours, const char *peer,
                const char *goal)
{
    const auto a = reporter.times.find(ours), b = reporter.times.find(peer);
    // A benchmark is absent when its engine is not available, when a filter on the command line
    // left it out, or when it failed.
    if (a == reporter.times.end() || b == reporter.times.end())
        return;
    // Below 1 the first one is faster: 460 ms against 400 ms prints 1.15.
    std::printf("%-32s / %-32s = %5.2f  (goal: %s)\n", ours, peer, a->second / b->second, goal);
}

// The memory that the open client dataset adds, against the raw size of the table's values.
void printMemory(const QString &driver, const QString &path, const char *label, const char *goal)
{
    // One open and close first, so that the database engine's own cache is in place; freed
    // memory goes back to the system, so that the growth is what the records keep in use.
    TForm form(driver, path);
    form.Open();
    form.client->Close();
    malloc_trim(0);
    const double before = double(CurrentResidentBytes());
    form.Open();
    // Gives back what was freed while reading, so that temporary buffers do not count as part of
    // the records.
    malloc_trim(0);
    const double resident = double(CurrentResidentBytes()) - before;
    // 46 bytes times 1,000,000 rows make 46 MB, so a resident growth of 92 MB prints as a ratio of
    // 2.00.
    const double raw = RawBytesPerRow * Rows;
    std::printf("%s: records %.1f MB, resident growth %.1f MB, raw data %.1f MB: "
                "records / raw = %.2f, resident / raw = %.2f (goal: %s)\n",
                label, double(form.client->RecordsByteSize()) / 1e6, resident / 1e6, raw / 1e6,
                double(form.client->RecordsByteSize()) / raw, resident / raw, goal);
}

} // namespace
} // namespace zel::bench

int main(int argc, char **argv)
{
    using namespace zel::bench;
    QCoreApplication application(argc, argv);
    // Takes the benchmark library's own options, such as a filter, out of the arguments.
    benchmark::Initialize(&argc, argv);
    // Removes the SQLite and embedded Firebird files when main returns, which is why only the
    // server databases are dropped explicitly below.
    QTemporaryDir directory;
    const QString sqlite = directory.filePath(QStringLiteral("bench.sqlite"));
    const QString firebird = directory.filePath(QStringLiteral("bench.fdb"));
    makeSqlite(sqlite);
    const bool withFirebird = firebirdAvailable();
    if (withFirebird)
        makeFirebird({firebird, QString()});
    // The server of scripts/services, over loopback, when its settings are in the environment.
    const bool withServer = withFirebird && !qEnvironmentVariableIsEmpty("ZEL_FB_HOST") &&
                            !qEnvironmentVariableIsEmpty("ZEL_FB_PASSWORD");
    // The random file name keeps runs that share a server directory apart. The target reads as
    // host/port:directory/name.fdb.
    const TFirebird server{QStringLiteral("%1/%2:%3/%4.fdb")
                               .arg(qEnvironmentVariable("ZEL_FB_HOST"),
                                    qEnvironmentVariable("ZEL_FB_PORT", QStringLiteral("3050")),
                                    qEnvironmentVariable("ZEL_FB_SERVER_DIR"),
                                    QUuid::createUuid().toString(QUuid::Id128)),
                           qEnvironmentVariable("ZEL_FB_PASSWORD")};
    if (withServer) {
        makeFirebird(server);
        // Must be set before the first reader of this target, since TForm, connect and
        // firebirdFetchLoop take the password from the map.
        passwords[server.target] = server.password;
    }

    const TPostgres postgres;
    const bool withPostgres = postgres.Available();
    if (withPostgres) {
        makePostgres(postgres);
        // TForm supplies a user by itself only for Firebird, so the PostgreSQL one has to be
        // listed.
        users[postgres.Target()] = postgres.user;
        passwords[postgres.Target()] = postgres.password;
    }

    // Memory first, while the process has allocated little.
    printMemory(QStringLiteral("QSQLITE"), sqlite, "SQLite client dataset", "<= 2");
    if (withFirebird)
        printMemory(QStringLiteral("QIBASE"), firebird, "Firebird client dataset", "<= 1.5");
    if (withServer)
        printMemory(QStringLiteral("QIBASE"), server.target, "Firebird server client dataset",
                    "<= 1.5");

    // The lambdas below capture these and the paths by reference and run only in
    // RunSpecifiedBenchmarks, so they have to stay alive in main until then.
    const QString qsqlite = QStringLiteral("QSQLITE"), qibase = QStringLiteral("QIBASE");
    // Five iterations each, so that every benchmark does the same amount of work. Real time is
    // used because a server works in another process, whose share this process's CPU time would
    // miss.
    auto configure = [](benchmark::internal::Benchmark *b) {
        b->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
    };
    configure(benchmark::RegisterBenchmark("Sqlite/ClientDataSet", [&](benchmark::State &s) {
        openClientDataSet(s, qsqlite, sqlite);
    }));
    configure(benchmark::RegisterBenchmark(
        "Sqlite/QSqlQueryModel", [&](benchmark::State &s) { fetchQueryModel(s, sqlite); }));
    configure(benchmark::RegisterBenchmark(
        "Sqlite/QSqlQuery", [&](benchmark::State &s) { forwardOnlyQuery(s, qsqlite, sqlite); }));
    configure(benchmark::RegisterBenchmark(
        "Sqlite/StepLoop", [&](benchmark::State &s) { sqliteStepLoop(s, sqlite); }));
    // The engines' benchmarks are registered only when their tables were made above; their ratio
    // lines then drop out by themselves.
    if (withFirebird) {
        configure(benchmark::RegisterBenchmark("Firebird/ClientDataSet", [&](benchmark::State &s) {
            openClientDataSet(s, qibase, firebird);
        }));
        configure(benchmark::RegisterBenchmark("Firebird/QSqlQuery", [&](benchmark::State &s) {
            forwardOnlyQuery(s, qibase, firebird);
        }));
        configure(benchmark::RegisterBenchmark(
            "Firebird/FetchLoop", [&](benchmark::State &s) { firebirdFetchLoop(s, firebird); }));
    }
    if (withServer) {
        configure(
            benchmark::RegisterBenchmark("FirebirdServer/ClientDataSet", [&](benchmark::State &s) {
                openClientDataSet(s, qibase, server.target);
            }));
        configure(
            benchmark::RegisterBenchmark("FirebirdServer/QSqlQuery", [&](benchmark::State &s) {
                forwardOnlyQuery(s, qibase, server.target);
            }));
        configure(
            benchmark::RegisterBenchmark("FirebirdServer/FetchLoop", [&](benchmark::State &s) {
                firebirdFetchLoop(s, server.target);
            }));
    }
    if (withPostgres) {
        configure(benchmark::RegisterBenchmark("Postgres/ClientDataSet", [&](benchmark::State &s) {
            openClientDataSet(s, QStringLiteral("QPSQL"), postgres.Target());
        }));
        configure(benchmark::RegisterBenchmark(
            "Postgres/LibpqLoop", [&](benchmark::State &s) { postgresLoop(s, postgres); }));
    }
    TRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\n");
    // The names must match the registered ones exactly; a misspelt one prints nothing instead of
    // raising an error.
    printRatio(reporter, "Sqlite/ClientDataSet", "Sqlite/QSqlQueryModel", "< 1");
    printRatio(reporter, "Sqlite/ClientDataSet", "Sqlite/StepLoop", "<= 1.15");
    printRatio(reporter, "Sqlite/ClientDataSet", "Sqlite/QSqlQuery", "for information");
    printRatio(reporter, "Firebird/ClientDataSet", "Firebird/QSqlQuery", "close to 1");
    printRatio(reporter, "Firebird/ClientDataSet", "Firebird/FetchLoop", "<= 1.3");
    printRatio(reporter, "FirebirdServer/ClientDataSet", "FirebirdServer/QSqlQuery", "close to 1");
    printRatio(reporter, "FirebirdServer/ClientDataSet", "FirebirdServer/FetchLoop", "<= 1.3");
    printRatio(reporter, "Postgres/ClientDataSet", "Postgres/LibpqLoop", "<= 1.3");
    benchmark::Shutdown();
    if (withPostgres) {
        // The results are already printed, so a failed drop is only reported and the exit code
        // stays 0.
        try {
            dropPostgres(postgres);
        } catch (const std::runtime_error &error) {
            std::fprintf(stderr, "cannot drop the PostgreSQL database: %s\n", error.what());
        }
    }
    if (withServer) {
        try {
            // Needs every connection to this database closed, which is why forwardOnlyQuery closes
            // and removes its own.
            dropFirebird(server);
        } catch (const std::runtime_error &error) {
            std::fprintf(stderr, "cannot drop the server's database: %s\n", error.what());
        }
    }
    return 0;
}
