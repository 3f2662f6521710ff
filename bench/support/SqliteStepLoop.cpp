/*
 * Steps a SELECT through a read-only SQLite connection, adding something from each non-NULL value
 * to a sum so that the reads cannot be optimised away. The constructor opens the connection that
 * Run prepares its statements on, and the destructor closes it.
 */
#include "support/SqliteStepLoop.h"

#include <QFile>

#include <benchmark/benchmark.h>
#include <stdexcept>
#include <string>

namespace zel::bench {

namespace {

std::runtime_error failure(sqlite3 *db, const char *what)
{
    return std::runtime_error(std::string(what) + ": " + sqlite3_errmsg(db));
}

} // namespace

TSqliteStepLoop::TSqliteStepLoop(const QString &path)
{
    // Without a mutex, as Qt's driver opens its connections: the loop pays no lock that a reader
    // on a Qt connection does not.
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db_,
                        SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
        // SQLite hands back a handle even when opening fails. Its message is copied first, then
        // the handle is closed here because the destructor will not run.
        const std::runtime_error error = failure(db_, "sqlite3_open_v2");
        sqlite3_close(db_);
        throw error;
    }
}

TSqliteStepLoop::~TSqliteStepLoop()
{
    sqlite3_close(db_);
}

int TSqliteStepLoop::Run(const QByteArray &select, int limit)
{
    sqlite3_stmt *statement = nullptr;
    if (sqlite3_prepare_v2(db_, select.constData(), int(select.size()), &statement, nullptr) !=
        SQLITE_OK)
        throw failure(db_, "sqlite3_prepare_v2");
    const int columns = sqlite3_column_count(statement);
    qint64 sum = 0;
    int rows = 0;
    int step = SQLITE_ROW;
    // The limit is tested before stepping: with limit 2 the loop ends after two rows without a
    // third step. The default -1 never equals rows, so it reads to the end.
    while (rows != limit && (step = sqlite3_step(statement)) == SQLITE_ROW) {
        for (int i = 0; i < columns; ++i) {
            switch (sqlite3_column_type(statement, i)) {
            case SQLITE_INTEGER:
                sum += sqlite3_column_int64(statement, i);
                break;
            case SQLITE_FLOAT:
                sum += qint64(sqlite3_column_double(statement, i));
                break;
            case SQLITE_TEXT:
                sum += *sqlite3_column_text(statement, i) + sqlite3_column_bytes(statement, i);
                break;
            case SQLITE_BLOB:
                sum += sqlite3_column_bytes(statement, i);
                break;
            default:
                break;
            }
        }
        ++rows;
    }
    sqlite3_finalize(statement);
    // SQLITE_ROW means the limit stopped the loop; step also starts with that value, so limit 0
    // passes.
    if (step != SQLITE_DONE && step != SQLITE_ROW)
        throw failure(db_, "sqlite3_step");
    benchmark::DoNotOptimize(sum);
    return rows;
}

} // namespace zel::bench
