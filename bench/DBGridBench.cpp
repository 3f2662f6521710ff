// The data grid against QSqlQueryModel + QTableView, in one run, on SQLite and embedded Firebird:
//  - a search returning 100,000 orders until the grid has painted its first screen: ours as the
//    search program runs it, reading a first packet of 100 orders, and ours reading every order
//    into the command dataset; the peer as a Qt user writes it (the model fetches as the view
//    asks), and the peer made to know its row count (fetched completely); and the database engine
//    alone running the same SELECT to its last row and to its first packet (sqlite3's step loop,
//    the Firebird client's fetch loop), the part of each time that no client can save;
//  - scrolling from the first to the last of 1,000,000 rows page by page: the time per page at
//    the start and at the end (constant work per visible cell keeps them equal), against the
//    peer with all its rows fetched, and the memory that the grid adds to the dataset's store.
// The ratios are printed at the end of the run.

#include "support/FirebirdFetchLoop.h"
#include "support/PeakMemory.h"
#include "support/SqliteStepLoop.h"

#include "SampleDatabase.h"

#include <zel/data/ZELClientDataSet.h>
#include <zel/platform/db/TClientDataSet.h>
#include <zel/platform/db/TDataSetProvider.h>
#include <zel/platform/db/TDataSource.h>
#include <zel/platform/db/TIBDatabase.h>
#include <zel/platform/db/TIBQuery.h>
#include <zel/platform/db/TIBTransaction.h>
#include <zel/platform/dbctrls/TDBGrid.h>
#include <zel/platform/ui/TForm.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QScrollBar>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QTableView>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <malloc.h>
#include <map>
#include <memory>
#include <stdexcept>

namespace zel::bench {
namespace {

constexpr int SearchOrders = 100000;
// The packet of the search program.
constexpr int SearchPacket = 100;
constexpr int ScrollRows = 1000000;
const QString SearchSQL = QStringLiteral(
    "select O.ID, O.NUMERO, C.NOM || ' ' || C.PRENOM as CLIENT, C.VILLE, O.DATE_COMMANDE, "
    "O.MONTANT, O.LIVREE from COMMANDES O join CLIENTS C on C.ID = O.CLIENT_ID where 1=1 "
    "order by O.DATE_COMMANDE, O.ID");
const QString ScrollSQL = QStringLiteral("SELECT ID, NAME, AMOUNT FROM T ORDER BY ID");

void check(bool ok, const QString &what)
{
    if (!ok)
        throw std::runtime_error(what.toStdString());
}

struct TTarget
{
    QString driver;
    QString path;
    QString user;
};

QSqlDatabase connect(const TTarget &target, const QString &name)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(target.driver, name);
    db.setDatabaseName(target.path);
    db.setUserName(target.user);
    check(db.open(), QStringLiteral("open ") + target.path + ": " + db.lastError().text());
    return db;
}

// The data components and a shown form with a grid, as the search screen has them.
struct TScreen
{
    explicit TScreen(const TTarget &target)
    {
        owner = std::make_unique<TComponent>(nullptr);
        auto *database = new TIBDatabase(owner.get());
        database->SetDriverName(target.driver);
        database->SetDatabaseName(target.path);
        if (!target.user.isEmpty())
            database->Params()->Add(QStringLiteral("user_name=") + target.user);
        auto *transaction = new TIBTransaction(owner.get());
        transaction->SetDefaultDatabase(database);
        database->SetDefaultTransaction(transaction);
        query = new TIBQuery(owner.get());
        query->SetDatabase(database);
        auto *provider = new TDataSetProvider(owner.get());
        provider->SetDataSet(query);
        data = new TZELClientDataSet(owner.get());
        data->SetDataSetProvider(provider);
        data->SetSourceIBDataSet(query);
        source = new TDataSource(owner.get());
        source->SetDataSet(data);
        form.reset(TComponent::Create<TForm>(nullptr));
        form->SetBounds(0, 0, 900, 600);
        grid = new TDBGrid(form.get());
        grid->SetParent(form.get());
        grid->SetBounds(0, 0, 880, 560);
        grid->SetDataSource(source);
        form->Show();
        QApplication::processEvents();
    }
    ~TScreen()
    {
        form.reset();
        owner.reset();
    }

    std::unique_ptr<TComponent> owner;
    std::unique_ptr<TForm> form;
    TIBQuery *query;
    TZELClientDataSet *data;
    TDataSource *source;
    TDBGrid *grid;
};

// The peer: a Qt table view over a query model on its own window.
struct TPeer
{
    explicit TPeer(const TTarget &target)
        : db(connect(target, QStringLiteral("peer")))
    {
        view.resize(880, 560);
        view.verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        view.show();
        QApplication::processEvents();
    }
    ~TPeer()
    {
        view.setModel(nullptr);
        model.reset();
        db = {};
        QSqlDatabase::removeDatabase(QStringLiteral("peer"));
    }

    QSqlDatabase db;
    QTableView view;
    std::unique_ptr<QSqlQueryModel> model;
};

void paint(QAbstractItemView &view)
{
    view.viewport()->repaint();
}

void searchOurs(benchmark::State &state, const TTarget &target, int packet)
{
    TScreen screen(target);
    screen.data->SetPacketRecords(packet);
    for (auto _ : state) {
        screen.data->OpenSQL(SearchSQL);
        paint(*screen.grid->View());
        check(screen.grid->View()->model()->rowCount() == (packet < 0 ? SearchOrders : packet),
              "ours: row count");
        state.PauseTiming();
        screen.data->Close();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}

void searchPeer(benchmark::State &state, const TTarget &target, bool complete)
{
    TPeer peer(target);
    for (auto _ : state) {
        peer.model = std::make_unique<QSqlQueryModel>();
        peer.model->setQuery(SearchSQL, peer.db);
        check(!peer.model->lastError().isValid(), peer.model->lastError().text());
        while (complete && peer.model->canFetchMore())
            peer.model->fetchMore();
        peer.view.setModel(peer.model.get());
        paint(peer.view);
        state.PauseTiming();
        peer.view.setModel(nullptr);
        peer.model.reset();
        state.ResumeTiming();
    }
}

template <class Loop> void searchEngine(benchmark::State &state, Loop &loop, int limit)
{
    const QByteArray select = SearchSQL.toUtf8();
    for (auto _ : state)
        check(loop.Run(select, limit) == (limit < 0 ? SearchOrders : limit),
              "engine alone: row count");
}

// limit: the first rows only, or every row with -1.
void searchEngine(benchmark::State &state, const TTarget &target, int limit)
{
    if (target.driver == QLatin1String("QSQLITE")) {
        TSqliteStepLoop loop(target.path);
        searchEngine(state, loop, limit);
    } else {
        TFirebirdFetchLoop loop(target.path, target.user, {});
        searchEngine(state, loop, limit);
    }
}

// Pages down from the first row to the last, painting each page; the mean time per page over the
// first and over the last thousand pages.
struct TScrollResult
{
    double firstPagesMs = 0;
    double lastPagesMs = 0;
    int pages = 0;
};

TScrollResult scrollAll(QTableView &view)
{
    QScrollBar *bar = view.verticalScrollBar();
    view.scrollToTop();
    const int page = std::max(bar->pageStep(), 1);
    std::vector<qint64> times;
    QElapsedTimer timer;
    for (int value = 0; value <= bar->maximum(); value += page) {
        timer.start();
        bar->setValue(value);
        QApplication::processEvents();
        view.viewport()->repaint();
        times.push_back(timer.nsecsElapsed());
    }
    const auto mean = [](auto first, auto last) {
        qint64 sum = 0;
        for (auto i = first; i != last; ++i)
            sum += *i;
        return double(sum) / 1e6 / double(std::max<qsizetype>(last - first, 1));
    };
    const qsizetype window = std::min<qsizetype>(1000, qsizetype(times.size()));
    return {mean(times.begin(), times.begin() + window), mean(times.end() - window, times.end()),
            int(times.size())};
}

void scrollOurs(benchmark::State &state, const TTarget &target,
                std::map<std::string, double> &notes)
{
    TScreen screen(target);
    screen.grid->SetDataSource(nullptr);
    screen.data->OpenSQL(ScrollSQL);
    malloc_trim(0);
    const double withoutGrid = double(CurrentResidentBytes());
    screen.grid->SetDataSource(screen.source);
    TScrollResult result;
    for (auto _ : state)
        result = scrollAll(*screen.grid->View());
    malloc_trim(0);
    notes["grid growth"] = double(CurrentResidentBytes()) - withoutGrid;
    notes["store"] = double(screen.data->RecordsByteSize());
    notes["ours first"] = result.firstPagesMs;
    notes["ours last"] = result.lastPagesMs;
    notes["pages"] = result.pages;
}

// The grid's font and the height of its rows, which it sets for itself.
struct TGridLook
{
    QFont font;
    int rowHeight;
};

TGridLook gridLook()
{
    const std::unique_ptr<TForm> form(TComponent::Create<TForm>(nullptr));
    const auto *grid = new TDBGrid(form.get());
    return {grid->View()->font(), grid->View()->verticalHeader()->defaultSectionSize()};
}

void scrollPeer(benchmark::State &state, const TTarget &target,
                std::map<std::string, double> &notes)
{
    TPeer peer(target);
    // The grid's font and rows as high as its: a page of either then shows the same rows in the
    // same letters, and what differs is what each gives the view to paint.
    const TGridLook look = gridLook();
    peer.view.setFont(look.font);
    peer.view.verticalHeader()->setDefaultSectionSize(look.rowHeight);
    TScrollResult result;
    for (auto _ : state) {
        // Fetched completely first, as ours is opened before it scrolls: the pages then cost
        // what showing them costs, not what reading them does.
        state.PauseTiming();
        peer.model = std::make_unique<QSqlQueryModel>();
        peer.model->setQuery(ScrollSQL, peer.db);
        while (peer.model->canFetchMore())
            peer.model->fetchMore();
        peer.view.setModel(peer.model.get());
        state.ResumeTiming();
        result = scrollAll(peer.view);
        peer.view.setModel(nullptr);
        peer.model.reset();
    }
    notes["peer first"] = result.firstPagesMs;
    notes["peer last"] = result.lastPagesMs;
    notes["peer pages"] = result.pages;
}

class TRatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs)
            if (run.run_type == Run::RT_Iteration && !run.error_occurred)
                times[run.run_name.function_name] = run.GetAdjustedRealTime();
    }
    std::map<std::string, double> times;
};

// With engine, also the time of the engine alone and its share of the peer's time: ours cannot
// go below that share.
void printRatio(const TRatioReporter &reporter, const std::string &ours, const std::string &peer,
                const char *goal, const std::string &engine = {})
{
    const auto a = reporter.times.find(ours), b = reporter.times.find(peer);
    if (a == reporter.times.end() || b == reporter.times.end())
        return;
    std::printf("%-36s / %-36s = %5.2f  (goal: %s)", ours.c_str(), peer.c_str(),
                a->second / b->second, goal);
    if (const auto e = reporter.times.find(engine); e != reporter.times.end())
        std::printf("; engine alone %.1f ms = %.2f of the peer's time", e->second,
                    e->second / b->second);
    std::printf("\n");
}

void makeSearchData(const TTarget &target)
{
    QSqlDatabase db = connect(target, QStringLiteral("fill"));
    SampleDatabase::Fill(db, SearchOrders, QDate(2024, 6, 30));
    db = {};
    QSqlDatabase::removeDatabase(QStringLiteral("fill"));
}

void makeScrollData(const QString &path)
{
    QSqlDatabase db = connect({QStringLiteral("QSQLITE"), path, {}}, QStringLiteral("fill"));
    QSqlQuery sql(db);
    check(sql.exec("CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY, NAME VARCHAR(20), "
                   "AMOUNT DOUBLE PRECISION)"),
          sql.lastError().text());
    check(sql.exec(QStringLiteral("INSERT INTO T WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL "
                                  "SELECT I + 1 FROM N WHERE I < %1) SELECT I, 'name ' || I, "
                                  "I / 4.0 FROM N")
                       .arg(ScrollRows)),
          sql.lastError().text());
    sql = QSqlQuery();
    db = {};
    QSqlDatabase::removeDatabase(QStringLiteral("fill"));
}

} // namespace
} // namespace zel::bench

int main(int argc, char **argv)
{
    using namespace zel::bench;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    QTemporaryDir directory;
    std::vector<std::pair<std::string, TTarget>> targets = {
        {"Sqlite", {QStringLiteral("QSQLITE"), directory.filePath("search.sqlite"), {}}}};
    makeSearchData(targets[0].second);
    try {
        const QString lock = QDir::tempPath() + QStringLiteral("/zel-bench-firebird-lock");
        QDir().mkpath(lock);
        if (qEnvironmentVariableIsEmpty("FIREBIRD_LOCK"))
            qputenv("FIREBIRD_LOCK", QFile::encodeName(lock));
        const TTarget firebird{QStringLiteral("QIBASE"), directory.filePath("search.fdb"),
                               QStringLiteral("SYSDBA")};
        SampleDatabase::CreateFirebirdFile(firebird.path, firebird.user);
        makeSearchData(firebird);
        targets.push_back({"Firebird", firebird});
    } catch (const std::exception &e) {
        std::fprintf(stderr, "embedded Firebird left out: %s\n", e.what());
    }
    const QString scrollPath = directory.filePath("scroll.sqlite");
    makeScrollData(scrollPath);
    const TTarget scrollTarget{QStringLiteral("QSQLITE"), scrollPath, {}};

    // A complete read takes most of a second: three are enough. A first screen takes a few
    // milliseconds, of which the first run's warming of caches is a good part: it needs more.
    const auto configure = [](benchmark::internal::Benchmark *b, int iterations = 3) {
        b->Unit(benchmark::kMillisecond)->Iterations(iterations)->UseRealTime();
    };
    constexpr int firstScreenRuns = 100;
    for (const auto &[name, target] : targets) {
        configure(benchmark::RegisterBenchmark(
                      (name + "/Search/GridFirstPacket").c_str(),
                      [target](benchmark::State &s) { searchOurs(s, target, SearchPacket); }),
                  firstScreenRuns);
        configure(benchmark::RegisterBenchmark(
            (name + "/Search/Grid").c_str(),
            [target](benchmark::State &s) { searchOurs(s, target, -1); }));
        configure(benchmark::RegisterBenchmark(
                      (name + "/Search/QSqlQueryModel").c_str(),
                      [target](benchmark::State &s) { searchPeer(s, target, false); }),
                  firstScreenRuns);
        configure(benchmark::RegisterBenchmark(
            (name + "/Search/QSqlQueryModelComplete").c_str(),
            [target](benchmark::State &s) { searchPeer(s, target, true); }));
        configure(benchmark::RegisterBenchmark(
            (name + "/Search/EngineAlone").c_str(),
            [target](benchmark::State &s) { searchEngine(s, target, -1); }));
        configure(benchmark::RegisterBenchmark(
                      (name + "/Search/EngineFirstPacket").c_str(),
                      [target](benchmark::State &s) { searchEngine(s, target, SearchPacket); }),
                  firstScreenRuns);
    }
    std::map<std::string, double> notes;
    benchmark::RegisterBenchmark("Scroll/Grid",
                                 [&](benchmark::State &s) { scrollOurs(s, scrollTarget, notes); })
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1)
        ->UseRealTime();
    benchmark::RegisterBenchmark("Scroll/QSqlQueryModel",
                                 [&](benchmark::State &s) { scrollPeer(s, scrollTarget, notes); })
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1)
        ->UseRealTime();

    TRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\n");
    for (const auto &[name, target] : targets) {
        printRatio(reporter, name + "/Search/GridFirstPacket",
                   name + "/Search/QSqlQueryModelComplete", "<= 0.5");
        printRatio(reporter, name + "/Search/GridFirstPacket", name + "/Search/QSqlQueryModel",
                   "for information: neither has read past its first rows",
                   name + "/Search/EngineFirstPacket");
        printRatio(reporter, name + "/Search/Grid", name + "/Search/QSqlQueryModelComplete",
                   "for information: both read every order", name + "/Search/EngineAlone");
    }
    printRatio(reporter, "Scroll/Grid", "Scroll/QSqlQueryModel", "for information");
    if (notes.count("pages") != 0) {
        std::printf("Scroll/Grid: %.0f pages; ms per page, first 1000 pages %.4f, last %.4f: "
                    "last / first = %.2f (goal: close to 1)\n",
                    notes["pages"], notes["ours first"], notes["ours last"],
                    notes["ours last"] / notes["ours first"]);
        std::printf("Scroll/QSqlQueryModel: %.0f pages; ms per page, first 1000 pages %.4f, last "
                    "%.4f\n",
                    notes["peer pages"], notes["peer first"], notes["peer last"]);
        std::printf("Scroll/Grid / Scroll/QSqlQueryModel per page, first 1000 pages = %.2f (goal: "
                    "<= 1)\n",
                    notes["ours first"] / notes["peer first"]);
        std::printf("Scroll/Grid: store %.1f MB, resident growth with the grid scrolled to the end "
                    "%.1f MB: growth / store = %.3f (goal: <= 0.10)\n",
                    notes["store"] / 1e6, notes["grid growth"] / 1e6,
                    notes["grid growth"] / notes["store"]);
    }
    benchmark::Shutdown();
    return 0;
}
