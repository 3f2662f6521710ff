/*
 * Times Firebird's client API with nothing above it. The constructor builds a parameter block and
 * attaches; Run then opens a transaction, prepares the statement, lets a TRow describe and bind
 * the columns, and fetches row after row into those same buffers. TRow::Read folds each row into a
 * number, which gives the reads a result to keep. API calls whose outcome matters pass their
 * status vector to check, which turns an error into an exception.
 */
#include "support/FirebirdFetchLoop.h"

#include <benchmark/benchmark.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace zel::bench {

namespace {

// An error is signalled by 1 in the first element together with a nonzero code in the second;
// anything else passes.
void check(const ISC_STATUS_ARRAY status, const char *what)
{
    if (status[0] != 1 || status[1] == 0)
        return;
    std::string message = what;
    char text[512];
    const ISC_STATUS *vector = status;
    // fb_interpret moves vector on by itself and returns 0 when no message is left, so a chain of
    // errors becomes one text joined by ": ".
    while (fb_interpret(text, sizeof text, &vector) > 0)
        message += std::string(": ") + text;
    throw std::runtime_error(message);
}

// An entry is the tag, the length in one byte, then the bytes: "UTF8" is stored as tag, 4, U, T,
// F, 8.
void append(QByteArray &dpb, char tag, const QByteArray &value)
{
    dpb.append(tag).append(char(value.size())).append(value);
}

// The columns' buffers, laid out as the statement describes them.
class TRow
{
public:
    // The statement must already be prepared, since describing it is what yields the column count
    // and types.
    explicit TRow(isc_stmt_handle *statement)
    {
        Describe(statement, 16);
        // The first guess is room for 16 columns. With 20, sqld comes back as 20 against sqln 16,
        // and a second describe with room for 20 fills in all of them.
        if (sqlda()->sqld > sqlda()->sqln)
            Describe(statement, sqlda()->sqld);
        const int columns = sqlda()->sqld;
        // Both vectors get their final size before addresses are taken from them; resizing them
        // later would leave sqldata and sqlind dangling.
        buffers_.resize(size_t(columns));
        nulls_.resize(size_t(columns));
        for (int i = 0; i < columns; ++i) {
            XSQLVAR &column = sqlda()->sqlvar[i];
            // For a VARCHAR, sqllen leaves out the two-byte length that precedes the text, so the
            // buffer needs that much more.
            buffers_[size_t(i)].resize(size_t(column.sqllen) + sizeof(short));
            column.sqldata = buffers_[size_t(i)].data();
            column.sqlind = &nulls_[size_t(i)];
        }
    }

    XSQLDA *sqlda() { return reinterpret_cast<XSQLDA *>(storage_.data()); }

    qint64 Read()
    {
        qint64 sum = 0;
        for (int i = 0; i < sqlda()->sqld; ++i) {
            const XSQLVAR &column = sqlda()->sqlvar[i];
            // The low bit of sqltype marks a nullable column; only then is the indicator
            // consulted, and a negative value means NULL.
            if ((column.sqltype & 1) != 0 && *column.sqlind < 0)
                continue;
            const char *data = column.sqldata;
            switch (column.sqltype & ~1) {
            case SQL_VARYING:
                // Length plus first byte: "abc" adds 3 + 97 = 100.
                sum += *reinterpret_cast<const short *>(data) + data[sizeof(short)];
                break;
            case SQL_SHORT:
                sum += *reinterpret_cast<const short *>(data);
                break;
            case SQL_LONG:
                sum += *reinterpret_cast<const ISC_LONG *>(data);
                break;
            case SQL_INT64:
                sum += *reinterpret_cast<const ISC_INT64 *>(data);
                break;
            case SQL_DOUBLE:
                sum += qint64(*reinterpret_cast<const double *>(data));
                break;
            case SQL_FLOAT:
                sum += qint64(*reinterpret_cast<const float *>(data));
                break;
            case SQL_TYPE_DATE:
                sum += *reinterpret_cast<const ISC_DATE *>(data);
                break;
            case SQL_TIMESTAMP:
                sum += reinterpret_cast<const ISC_TIMESTAMP *>(data)->timestamp_date;
                break;
            default:
                sum += data[0];
                break;
            }
        }
        return sum;
    }

private:
    void Describe(isc_stmt_handle *statement, int columns)
    {
        // Reallocates the storage, so an XSQLDA pointer obtained earlier is stale; sqlda()
        // therefore derives it afresh on each call.
        storage_.assign(XSQLDA_LENGTH(columns), 0);
        sqlda()->version = SQLDA_VERSION1;
        sqlda()->sqln = short(columns);
        ISC_STATUS_ARRAY status{};
        isc_dsql_describe(status, statement, SQL_DIALECT_V6, sqlda());
        check(status, "isc_dsql_describe");
    }

    std::vector<char> storage_;
    std::vector<std::vector<char>> buffers_;
    std::vector<short> nulls_;
};

} // namespace

TFirebirdFetchLoop::TFirebirdFetchLoop(const QString &target, const QString &user,
                                       const QString &password)
{
    QByteArray dpb(1, char(isc_dpb_version1));
    append(dpb, char(isc_dpb_user_name), user.toUtf8());
    // An empty password is left out of the block altogether.
    if (!password.isEmpty())
        append(dpb, char(isc_dpb_password), password.toUtf8());
    append(dpb, char(isc_dpb_lc_ctype), "UTF8");
    const QByteArray name = target.toLocal8Bit();
    ISC_STATUS_ARRAY status{};
    // A name length of 0 tells the library that the name is null-terminated. If attaching fails,
    // check throws from the constructor and the destructor does not run.
    isc_attach_database(status, 0, name.constData(), &db_, short(dpb.size()), dpb.constData());
    check(status, "isc_attach_database");
}

TFirebirdFetchLoop::~TFirebirdFetchLoop()
{
    // The status is dropped because a destructor must not throw.
    ISC_STATUS_ARRAY status{};
    isc_detach_database(status, &db_);
}

int TFirebirdFetchLoop::Run(const QByteArray &select, int limit)
{
    ISC_STATUS_ARRAY status{};
    isc_tr_handle transaction = 0;
    // Started before the try block: if this fails there is nothing to roll back. The empty
    // parameter block selects the default transaction settings.
    isc_start_transaction(status, &transaction, 1, &db_, 0, nullptr);
    check(status, "isc_start_transaction");
    isc_stmt_handle statement = 0;
    int rows = 0;
    qint64 sum = 0;
    try {
        isc_dsql_allocate_statement(status, &db_, &statement);
        check(status, "isc_dsql_allocate_statement");
        isc_dsql_prepare(status, &transaction, &statement, 0, select.constData(), SQL_DIALECT_V6,
                         nullptr);
        check(status, "isc_dsql_prepare");
        TRow row(&statement);
        isc_dsql_execute(status, &transaction, &statement, SQL_DIALECT_V6, nullptr);
        check(status, "isc_dsql_execute");
        ISC_STATUS fetched = 0;
        // The limit is tested before fetching, so no surplus row is read. The default of -1 never
        // equals rows, and a limit of 0 fetches nothing.
        while (rows != limit &&
               (fetched = isc_dsql_fetch(status, &statement, SQL_DIALECT_V6, row.sqlda())) == 0) {
            sum += row.Read();
            ++rows;
        }
        // 100 is the normal end of the rows; 0 remains when the limit stopped the loop.
        if (fetched != 0 && fetched != 100)
            check(status, "isc_dsql_fetch");
    } catch (...) {
        // A separate status array and no checks here, so that a failing cleanup cannot replace the
        // exception being rethrown.
        ISC_STATUS_ARRAY ignored{};
        if (statement != 0)
            isc_dsql_free_statement(ignored, &statement, DSQL_drop);
        isc_rollback_transaction(ignored, &transaction);
        throw;
    }
    isc_dsql_free_statement(status, &statement, DSQL_drop);
    isc_commit_transaction(status, &transaction);
    check(status, "isc_commit_transaction");
    // Makes the sum count as used; otherwise the compiler could discard the work of computing it.
    benchmark::DoNotOptimize(sum);
    return rows;
}

} // namespace zel::bench
