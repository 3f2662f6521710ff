/*
 * Opens a Firebird connection through TIBDatabase and then drives it with plain Qt SQL classes,
 * checking errors, nulls, metadata, decimals, arrays and events. The fixture opens database_ and
 * keeps its QSqlDatabase handle in db_; Run() executes set-up statements and ValueOf() reads a
 * single value back. Most tests create their own tables, write through the driver and then compare
 * what the engine stored or what the driver reports. The handle has to be dropped before the
 * component closes, both in TearDown() and where a test closes a connection itself.
 */
#include "support/DatabaseComponents.h"
#include "support/TestDatabases.h"
#include "support/WaitUntil.h"

#include <zel/platform/db/DBExceptions.h>
#include <zel/platform/db/TField.h>
#include <zel/platform/db/TIBDatabase.h>
#include <zel/platform/db/TIBQuery.h>
#include <zel/platform/db/TIBTransaction.h>

#include <QDateTime>
#include <QMetaType>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlIndex>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSqlTableModel>
#include <vector>

namespace zel::test {
namespace {

// A program that opens a Firebird connection with the components and then works with Qt SQL on
// it, as C++ programs do: what Qt's own Firebird driver offers must hold on ours.
class FirebirdQtSqlTest : public DatabaseTest
{
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        // A skip or fatal failure in the base SetUp() returns from that function only, so it is
        // checked here before anything connects.
        if (IsSkipped() || HasFatalFailure())
            return;
        ConnectTo(database_, Database());
        database_.Open();
        db_ = database_.Connection();
    }

    void TearDown() override
    {
        // Googletest calls TearDown() after a skipped SetUp() too, so Close() may meet a database
        // that was never opened. The handle is released first, so the fixture holds no copy of the
        // connection while it closes.
        db_ = QSqlDatabase();
        database_.Close();
        DatabaseTest::TearDown();
    }

    // For statements whose result does not matter. ASSERT_TRUE leaves only this function: the
    // failure is recorded, but the calling test runs on.
    void Run(const QString &sql)
    {
        QSqlQuery query(db_);
        ASSERT_TRUE(query.exec(sql))
            << sql.toStdString() << ": " << query.lastError().text().toStdString();
    }

    // The first column of the first row of sql.
    QVariant ValueOf(const QString &sql,
                     QSql::NumericalPrecisionPolicy policy = QSql::LowPrecisionDouble)
    {
        // The checks are EXPECT because ASSERT cannot be used in a function that returns a value.
        // If the statement fails or gives no row, the result is an invalid QVariant.
        QSqlQuery query(db_);
        // The policy has to be set before exec(), since it does not affect a result that is
        // already active.
        query.setNumericalPrecisionPolicy(policy);
        EXPECT_TRUE(query.exec(sql)) << query.lastError().text().toStdString();
        EXPECT_TRUE(query.next()) << sql.toStdString();
        return query.value(0);
    }

    // Declared before db_, so it is destroyed after it and outlives the handle to its connection.
    TIBDatabase database_{nullptr};
    QSqlDatabase db_;
};

// Qt callers often ignore the result of prepare(), so exec() must fail as well and repeat the
// engine's own reason.
TEST_P(FirebirdQtSqlTest, AStatementTheEngineRefusesFailsToRunWithTheEnginesReason)
{
    QSqlQuery query(db_);
    EXPECT_FALSE(query.prepare(QStringLiteral("blahfasel")));
    const QSqlError refused = query.lastError();
    EXPECT_EQ(refused.type(), QSqlError::StatementError);
    EXPECT_FALSE(refused.nativeErrorCode().isEmpty());
    EXPECT_TRUE(refused.databaseText().contains(QLatin1String("blahfasel")))
        << refused.databaseText().toStdString();

    // Binding to the refused statement must not hide the error: exec() reports the same database
    // text as prepare() did.
    query.addBindValue(1);
    EXPECT_FALSE(query.exec());
    EXPECT_EQ(query.lastError().type(), QSqlError::StatementError);
    EXPECT_EQ(query.lastError().databaseText(), refused.databaseText());
    // A further attempt, this time without a new value, fails too and leaves no active result.
    EXPECT_FALSE(query.exec());
    EXPECT_FALSE(query.isActive());

    // The same query object takes a good statement afterwards.
    ASSERT_TRUE(query.prepare(QStringLiteral("SELECT CAST(? AS INTEGER) FROM RDB$DATABASE")));
    // Preparing again starts the bound values afresh: 7 takes the first position, not the 1 added
    // for the refused statement.
    query.addBindValue(7);
    ASSERT_TRUE(query.exec()) << query.lastError().text().toStdString();
    ASSERT_TRUE(query.next());
    EXPECT_EQ(query.value(0).toInt(), 7);
}

// A column type, the value bound to it, and whether the row must then be found by IS NULL.
struct TNullCase
{
    const char *column;
    QVariant written;
    bool storedNull;
};

// In Qt 6 a QVariant that holds a null QString or QByteArray is not itself null, so the driver has
// to look at the value inside. QString() must be stored as NULL, while QString("") is empty but
// not null and must stay an empty text.
TEST_P(FirebirdQtSqlTest, NullTextAndBytesAreStoredAsNullAndEmptyOnesAsEmpty)
{
    const std::vector<TNullCase> cases{
        {"VARCHAR(10)", QVariant(QString()), true},
        {"VARCHAR(10)", QVariant(QByteArray()), true},
        {"VARCHAR(10)", QVariant(QMetaType::fromType<QString>()), true},
        {"CHAR(3)", QVariant(QString()), true},
        {"BLOB SUB_TYPE TEXT", QVariant(QString()), true},
        {"BLOB", QVariant(QByteArray()), true},
        {"VARCHAR(10)", QVariant(QString("")), false},
        {"VARCHAR(10) CHARACTER SET OCTETS", QVariant(QByteArray("")), false},
        {"BLOB SUB_TYPE TEXT", QVariant(QString("")), false},
    };
    int id = 0;
    for (const TNullCase &item : cases) {
        SCOPED_TRACE(std::string(item.column) + " " + item.written.typeName());
        // Each case gets its own table, N1, N2 and so on, because the column type differs.
        const QString table = QStringLiteral("N%1").arg(++id);
        Run("CREATE TABLE " + table + " (V " + item.column + ")");
        QSqlQuery insert(db_);
        ASSERT_TRUE(insert.prepare("INSERT INTO " + table + " (V) VALUES (?)"));
        insert.addBindValue(item.written);
        ASSERT_TRUE(insert.exec()) << insert.lastError().text().toStdString();
        // The table holds a single row, so the count is 1 when NULL was stored and 0 when an empty
        // value was.
        EXPECT_EQ(ValueOf("SELECT COUNT(*) FROM " + table + " WHERE V IS NULL").toInt(),
                  item.storedNull ? 1 : 0);
    }
}

TEST_P(FirebirdQtSqlTest, ATablesRecordAndPrimaryIndexComeFromTheSystemTables)
{
    Run(QStringLiteral("CREATE TABLE ORDERS (ID INTEGER NOT NULL, CODE CHAR(4) NOT NULL, "
                       "LABEL VARCHAR(30), AMOUNT NUMERIC(9,2), RATE NUMERIC(18,4), "
                       "SMALL_AMOUNT DECIMAL(4,1), QUANTITY BIGINT, WEIGHT DOUBLE PRECISION, "
                       "DUE DATE, AT_TIME TIME, STAMP TIMESTAMP, DONE BOOLEAN, "
                       "NOTES BLOB SUB_TYPE TEXT, PRIMARY KEY (ID, CODE))"));
    // The unquoted small letters must find ORDERS, as the engine folds such a name to capitals.
    // The fields still report the table name as the caller wrote it.
    const QSqlRecord record = db_.record(QStringLiteral("orders"));
    struct TColumnCase
    {
        const char *name;
        QMetaType type;
        // Characters for text, declared digits for NUMERIC and DECIMAL, bytes of storage for the
        // rest: LABEL gives 30, AMOUNT 9 and QUANTITY 8.
        int length;
        // The digits after the decimal point: 2 for NUMERIC(9,2), 0 where the type has none.
        int precision;
        bool required;
    };
    const std::vector<TColumnCase> columns{
        {"ID", QMetaType::fromType<int>(), 4, 0, true},
        {"CODE", QMetaType::fromType<QString>(), 4, 0, true},
        {"LABEL", QMetaType::fromType<QString>(), 30, 0, false},
        {"AMOUNT", QMetaType::fromType<double>(), 9, 2, false},
        {"RATE", QMetaType::fromType<double>(), 18, 4, false},
        {"SMALL_AMOUNT", QMetaType::fromType<double>(), 4, 1, false},
        {"QUANTITY", QMetaType::fromType<qlonglong>(), 8, 0, false},
        {"WEIGHT", QMetaType::fromType<double>(), 8, 0, false},
        {"DUE", QMetaType::fromType<QDate>(), 4, 0, false},
        {"AT_TIME", QMetaType::fromType<QTime>(), 4, 0, false},
        {"STAMP", QMetaType::fromType<QDateTime>(), 8, 0, false},
        {"DONE", QMetaType::fromType<bool>(), 1, 0, false},
        {"NOTES", QMetaType::fromType<QByteArray>(), 8, 0, false},
    };
    // This has to stop the test on a mismatch, because the loop uses the record's count to index
    // the expected columns.
    ASSERT_EQ(record.count(), int(columns.size()));
    for (int i = 0; i < record.count(); ++i) {
        const TColumnCase &expected = columns[size_t(i)];
        const QSqlField field = record.field(i);
        SCOPED_TRACE(expected.name);
        EXPECT_EQ(field.name(), expected.name);
        EXPECT_EQ(field.metaType(), expected.type) << field.metaType().name();
        EXPECT_EQ(field.length(), expected.length);
        EXPECT_EQ(field.precision(), expected.precision);
        EXPECT_EQ(field.requiredStatus(),
                  expected.required ? QSqlField::Required : QSqlField::Optional);
        EXPECT_EQ(field.tableName(), QStringLiteral("orders"));
    }

    // The fields come in the order of the key, ID and then CODE, with their column types.
    const QSqlIndex key = db_.primaryIndex(QStringLiteral("ORDERS"));
    ASSERT_EQ(key.count(), 2);
    EXPECT_EQ(key.field(0).name(), "ID");
    EXPECT_EQ(key.field(0).metaType(), QMetaType::fromType<int>());
    EXPECT_EQ(key.field(1).name(), "CODE");
    EXPECT_EQ(key.field(1).metaType(), QMetaType::fromType<QString>());
    // The table gives its key no name, so this one comes from the engine.
    EXPECT_FALSE(key.name().isEmpty());

    // An unknown table gives an empty record and an empty index.
    EXPECT_TRUE(db_.record(QStringLiteral("NO_SUCH_TABLE")).isEmpty());
    EXPECT_TRUE(db_.primaryIndex(QStringLiteral("NO_SUCH_TABLE")).isEmpty());
}

// A quoted name is taken as written, an unquoted one as the engine folds it.
TEST_P(FirebirdQtSqlTest, QuotedNamesKeepTheirCaseAndBlanks)
{
    // Inside a quoted name a doubled quote stands for one, so the third column is called a "b".
    Run(QStringLiteral("CREATE TABLE \"lignes de commande\" (\"n°\" INTEGER NOT NULL PRIMARY KEY, "
                       "\"Quantité\" INTEGER, \"a \"\"b\"\"\" VARCHAR(5))"));
    // Two tables whose names differ only in case, with one and two columns, so the column count
    // tells which of them a lookup found.
    Run(QStringLiteral("CREATE TABLE \"Mixed\" (X INTEGER)"));
    Run(QStringLiteral("CREATE TABLE MIXED (Y INTEGER, Z INTEGER)"));

    // Gives the name in its quoted form, the one that record() and primaryIndex() take literally.
    const QString lines =
        db_.driver()->escapeIdentifier(QStringLiteral("lignes de commande"), QSqlDriver::TableName);
    const QSqlRecord record = db_.record(lines);
    ASSERT_EQ(record.count(), 3);
    EXPECT_EQ(record.fieldName(0), QStringLiteral("n°"));
    EXPECT_EQ(record.fieldName(1), QStringLiteral("Quantité"));
    EXPECT_EQ(record.fieldName(2), QStringLiteral("a \"b\""));
    EXPECT_EQ(db_.primaryIndex(lines).fieldName(0), QStringLiteral("n°"));

    EXPECT_EQ(db_.record(QStringLiteral("\"Mixed\"")).count(), 1);
    // Without quotes, Mixed and mixed both fold to MIXED, the table with two columns.
    EXPECT_EQ(db_.record(QStringLiteral("Mixed")).count(), 2);
    EXPECT_EQ(db_.record(QStringLiteral("mixed")).count(), 2);
    // Folded to capitals, this name matches no table, since the real one was created in small
    // letters.
    EXPECT_TRUE(db_.record(QStringLiteral("lignes de commande")).isEmpty());
}

// QSqlTableModel takes its columns and key from the driver's record() and primaryIndex() and
// writes its own statements from them, so this test covers all of these together.
TEST_P(FirebirdQtSqlTest, ATableModelSelectsEditsAndInsertsRows)
{
    Run(QStringLiteral("CREATE TABLE CUSTOMERS (ID INTEGER NOT NULL PRIMARY KEY, "
                       "NAME VARCHAR(40), TOWN VARCHAR(40))"));
    Run(QStringLiteral("INSERT INTO CUSTOMERS VALUES (1, 'Éric', 'Lyon')"));
    Run(QStringLiteral("INSERT INTO CUSTOMERS VALUES (2, 'Zoë', NULL)"));

    QSqlTableModel model(nullptr, db_);
    model.setTable(QStringLiteral("CUSTOMERS"));
    // Edits stay in the model until submitAll(), which here sends one changed row and one new row.
    model.setEditStrategy(QSqlTableModel::OnManualSubmit);
    // Sorting takes effect at the next select(), so it is set first; the row numbers below rely on
    // the order by ID.
    model.setSort(0, Qt::AscendingOrder);
    ASSERT_TRUE(model.select()) << model.lastError().text().toStdString();
    ASSERT_EQ(model.rowCount(), 2);
    ASSERT_EQ(model.columnCount(), 3);
    EXPECT_EQ(model.data(model.index(0, 1)).toString(), QStringLiteral("Éric"));
    EXPECT_TRUE(model.data(model.index(1, 2)).isNull());

    ASSERT_TRUE(model.setData(model.index(1, 2), QStringLiteral("Nantes")));
    // Row 2 is just past the two existing rows, so the new row goes at the end. Its TOWN is left
    // unset and must arrive as NULL.
    ASSERT_TRUE(model.insertRow(2));
    model.setData(model.index(2, 0), 3);
    model.setData(model.index(2, 1), QStringLiteral("Chloé"));
    ASSERT_TRUE(model.submitAll()) << model.lastError().text().toStdString();

    // The results are read with separate queries, so they show what the database holds and not
    // what the model keeps.
    EXPECT_EQ(ValueOf(QStringLiteral("SELECT TOWN FROM CUSTOMERS WHERE ID = 2")).toString(),
              QStringLiteral("Nantes"));
    EXPECT_EQ(ValueOf(QStringLiteral("SELECT NAME FROM CUSTOMERS WHERE ID = 3")).toString(),
              QStringLiteral("Chloé"));
    EXPECT_EQ(ValueOf(QStringLiteral("SELECT COUNT(*) FROM CUSTOMERS WHERE ID = 3 AND TOWN IS "
                                     "NULL"))
                  .toInt(),
              1);
}

// In a block only the question marks are parameters. :X and :LABEL in the body are the block's own
// variables, and the ':' is plain text, so none of them may be turned into a placeholder.
TEST_P(FirebirdQtSqlTest, AnExecuteBlockKeepsItsBodyAndBindsItsParameters)
{
    QSqlQuery query(db_);
    ASSERT_TRUE(query.prepare(QStringLiteral(
        "execute block (X INTEGER = ?, LABEL VARCHAR(10) = ?) returns (Y INTEGER, TEXT "
        "VARCHAR(20)) AS BEGIN Y = :X * 2; TEXT = :LABEL || ':' || :X; SUSPEND; END")))
        << query.lastError().text().toStdString();
    query.addBindValue(21);
    query.addBindValue(QStringLiteral("x"));
    ASSERT_TRUE(query.exec()) << query.lastError().text().toStdString();
    ASSERT_TRUE(query.next());
    // X is 21, so Y is 21 * 2 = 42 and TEXT joins x, the colon and 21.
    EXPECT_EQ(query.value(0).toInt(), 42);
    EXPECT_EQ(query.value(1).toString(), QStringLiteral("x:21"));

    // Outside a block, named placeholders are still turned into positional ones.
    ASSERT_TRUE(query.prepare(
        QStringLiteral("SELECT CAST(:A AS INTEGER) + CAST(:B AS INTEGER) FROM RDB$DATABASE")))
        << query.lastError().text().toStdString();
    query.bindValue(QStringLiteral(":A"), 2);
    query.bindValue(QStringLiteral(":B"), 3);
    ASSERT_TRUE(query.exec()) << query.lastError().text().toStdString();
    ASSERT_TRUE(query.next());
    EXPECT_EQ(query.value(0).toInt(), 5);
}

// Literals that Qt SQL writes itself (QSqlTableModel without prepared statements, sqlStatement)
// read back as the values they stand for; a block counts the rows it wrote.
TEST_P(FirebirdQtSqlTest, FormattedDatesAndTimesAndTheRowsABlockWrote)
{
    Run(QStringLiteral("CREATE TABLE STAMPS (ID INTEGER, D DATE, T TIME, S TIMESTAMP)"));
    const QDate date(2024, 2, 29);
    // The milliseconds are there so that a literal written in whole seconds would not read back
    // equal.
    const QTime time(23, 59, 58, 125);
    // Asks the driver for the SQL literal of a value, quotes included. The field only carries the
    // type and the value; its name plays no part.
    const auto literal = [this](const QVariant &value) {
        QSqlField field(QStringLiteral("V"), value.metaType());
        field.setValue(value);
        return db_.driver()->formatValue(field);
    };
    Run("INSERT INTO STAMPS VALUES (1, " + literal(date) + ", " + literal(time) + ", " +
        literal(QDateTime(date, time)) + ")");
    // Invalid dates and times must be written as NULL, which the count over row 2 checks for all
    // three columns.
    Run("INSERT INTO STAMPS VALUES (2, " + literal(QDate()) + ", " + literal(QTime()) + ", " +
        literal(QDateTime()) + ")");
    EXPECT_EQ(ValueOf(QStringLiteral("SELECT D FROM STAMPS WHERE ID = 1")).toDate(), date);
    EXPECT_EQ(ValueOf(QStringLiteral("SELECT T FROM STAMPS WHERE ID = 1")).toTime(), time);
    EXPECT_EQ(ValueOf(QStringLiteral("SELECT S FROM STAMPS WHERE ID = 1")).toDateTime(),
              QDateTime(date, time));
    EXPECT_EQ(ValueOf(QStringLiteral("SELECT COUNT(*) FROM STAMPS WHERE ID = 2 AND D IS NULL AND "
                                     "T IS NULL AND S IS NULL"))
                  .toInt(),
              1);

    QSqlQuery block(db_);
    ASSERT_TRUE(block.exec(QStringLiteral(
        "EXECUTE BLOCK AS BEGIN UPDATE STAMPS SET ID = ID + 10; DELETE FROM STAMPS WHERE ID = 12; "
        "INSERT INTO STAMPS (ID) VALUES (3); END")))
        << block.lastError().text().toStdString();
    // The update touches 2 rows (1 becomes 11, 2 becomes 12), the delete removes row 12 and the
    // insert adds one: 2 + 1 + 1 = 4.
    EXPECT_EQ(block.numRowsAffected(), 4);
    QSqlQuery none(db_);
    // A block that writes nothing reports 0 rows.
    ASSERT_TRUE(none.exec(QStringLiteral("EXECUTE BLOCK AS DECLARE X INTEGER; BEGIN X = 1; END")));
    EXPECT_EQ(none.numRowsAffected(), 0);
}

// An SQL expression, the policy it is read under and the value expected, whose type counts as
// well.
struct TPrecisionCase
{
    const char *expression;
    QSql::NumericalPrecisionPolicy policy;
    QVariant expected;
};

TEST_P(FirebirdQtSqlTest, DecimalsFollowTheNumericalPrecisionPolicy)
{
    using QSql::HighPrecision;
    using QSql::LowPrecisionDouble;
    using QSql::LowPrecisionInt32;
    using QSql::LowPrecisionInt64;
    // HighPrecision gives text with every declared decimal, so 0.1 as NUMERIC(9,2) reads 0.10, and
    // -0.05 keeps its sign though its whole part is zero. -922337203685477.5808 is the smallest
    // 64-bit integer once scaled by 10000, so it has no positive counterpart in that type. The
    // integer policies cut towards zero: -123.99 gives -123 and -7.5 gives -7.
    const std::vector<TPrecisionCase> cases{
        {"CAST(1234567.89 AS NUMERIC(9,2))", HighPrecision, QStringLiteral("1234567.89")},
        {"CAST(-0.05 AS NUMERIC(4,2))", HighPrecision, QStringLiteral("-0.05")},
        {"CAST(0.1 AS NUMERIC(9,2))", HighPrecision, QStringLiteral("0.10")},
        {"CAST(-922337203685477.5808 AS NUMERIC(18,4))", HighPrecision,
         QStringLiteral("-922337203685477.5808")},
        {"CAST(123456789012345.6789 AS NUMERIC(18,4))", HighPrecision,
         QStringLiteral("123456789012345.6789")},
        {"CAST(1234567.89 AS NUMERIC(9,2))", LowPrecisionDouble, 1234567.89},
        {"CAST(123.99 AS NUMERIC(9,2))", LowPrecisionInt64, qlonglong(123)},
        {"CAST(-123.99 AS NUMERIC(18,2))", LowPrecisionInt64, qlonglong(-123)},
        {"CAST(123.99 AS NUMERIC(4,2))", LowPrecisionInt32, 123},
        {"CAST(-7.5 AS DECIMAL(9,1))", LowPrecisionInt32, -7},
        // Whole numbers and floating point keep their own types.
        {"CAST(42 AS INTEGER)", HighPrecision, 42},
        {"CAST(42 AS BIGINT)", LowPrecisionInt32, qlonglong(42)},
        {"CAST(2.5 AS DOUBLE PRECISION)", LowPrecisionInt64, 2.5},
    };
    for (const TPrecisionCase &item : cases) {
        SCOPED_TRACE(std::string(item.expression) + " policy " + std::to_string(item.policy));
        const QVariant value = ValueOf(
            QStringLiteral("SELECT %1 FROM RDB$DATABASE").arg(item.expression), item.policy);
        // QVariant compares numbers across types, so equal values alone would not show that an int
        // came back where a qlonglong was due.
        EXPECT_EQ(value.metaType(), item.expected.metaType()) << value.metaType().name();
        EXPECT_EQ(value, item.expected) << value.toString().toStdString();
    }

    // A NULL decimal still has the type its policy calls for, here QString.
    QSqlQuery query(db_);
    query.setNumericalPrecisionPolicy(HighPrecision);
    ASSERT_TRUE(query.exec(QStringLiteral("SELECT CAST(NULL AS NUMERIC(9,2)) FROM RDB$DATABASE")));
    ASSERT_TRUE(query.next());
    EXPECT_TRUE(query.isNull(0));
    EXPECT_EQ(query.value(0).metaType(), QMetaType::fromType<QString>());
}

TEST_P(FirebirdQtSqlTest, AQuerysDecimalColumnsGiveTheirPrecisionAsLength)
{
    // DECIMAL(15,3) is stored in 64 bits, which hold up to 18 digits, so the 15 expected below can
    // only come from the declaration.
    Run(QStringLiteral("CREATE TABLE PRICES (P NUMERIC(9,2), Q DECIMAL(15,3), R NUMERIC(4,1), "
                       "S VARCHAR(12))"));
    QSqlQuery query(db_);
    ASSERT_TRUE(query.exec(
        QStringLiteral("SELECT P, Q, R, S, CAST(1 AS NUMERIC(18,2)) AS COMPUTED FROM PRICES")));
    // The table is empty: the record describes the columns without any row being fetched.
    const QSqlRecord record = query.record();
    EXPECT_EQ(record.field(0).length(), 9);
    EXPECT_EQ(record.field(0).precision(), 2);
    EXPECT_EQ(record.field(1).length(), 15);
    EXPECT_EQ(record.field(1).precision(), 3);
    EXPECT_EQ(record.field(2).length(), 4);
    EXPECT_EQ(record.field(3).length(), 12);
    // An expression has no declared precision: the most digits its storage holds.
    EXPECT_EQ(record.field(4).length(), 18);
    EXPECT_EQ(record.field(4).precision(), 2);
}

TEST_P(FirebirdQtSqlTest, ArraysAreWrittenAndReadAsLists)
{
    // COUNTS runs from 0 to 4 and has five elements; a single number, as in LABELS, counts from 1.
    // GRID has two dimensions and travels as a list of two lists of three.
    Run(QStringLiteral(
        "CREATE TABLE SERIES (ID INTEGER, COUNTS INTEGER[0:4], LABELS VARCHAR(8)[2], "
        "CODES CHAR(3)[2], RATES DOUBLE PRECISION[1:2], PRICES NUMERIC(9,2)[2], "
        "FLAGS BOOLEAN[2], DAYS DATE[2], GRID SMALLINT[2, 3])"));
    const QVariantList counts{1, -2, 3, 2147483647, 0};
    const QVariantList labels{QStringLiteral("Zoë"), QStringLiteral("")};
    const QVariantList codes{QStringLiteral("ab"), QStringLiteral("é")};
    const QVariantList rates{0.25, -1e100};
    const QVariantList prices{1234.5, -0.01};
    const QVariantList flags{true, false};
    const QVariantList days{QDate(2024, 2, 29), QDate(1858, 11, 17)};
    const QVariantList grid{QVariantList{1, 2, 3}, QVariantList{4, 5, 6}};
    QSqlQuery insert(db_);
    ASSERT_TRUE(
        insert.prepare(QStringLiteral("INSERT INTO SERIES VALUES (1, ?, ?, ?, ?, ?, ?, ?, ?)")))
        << insert.lastError().text().toStdString();
    // The lists are bound in column order. With exec() each list is one value for one column; only
    // execBatch() would take it as a series of rows.
    for (const QVariantList &list : {counts, labels, codes, rates, prices, flags, days, grid})
        insert.addBindValue(list);
    ASSERT_TRUE(insert.exec()) << insert.lastError().text().toStdString();

    QSqlQuery query(db_);
    ASSERT_TRUE(query.exec(QStringLiteral("SELECT COUNTS, LABELS, CODES, RATES, PRICES, FLAGS, "
                                          "DAYS, GRID, COUNTS[3] FROM SERIES")))
        << query.lastError().text().toStdString();
    ASSERT_TRUE(query.next()) << query.lastError().text().toStdString();
    EXPECT_EQ(query.record().field(0).metaType(), QMetaType::fromType<QVariantList>());
    EXPECT_EQ(query.value(0).toList(), counts);
    EXPECT_EQ(query.value(1).toList(), labels);
    // CHAR(3) pads with blanks in the database, but the elements come back as they were written,
    // without padding.
    EXPECT_EQ(query.value(2).toList(), codes);
    EXPECT_EQ(query.value(3).toList(), rates);
    EXPECT_EQ(query.value(4).toList(), prices);
    EXPECT_EQ(query.value(5).toList(), flags);
    EXPECT_EQ(query.value(6).toList(), days);
    EXPECT_EQ(query.value(7).toList(), grid);
    // Selecting a single element gives a plain integer. Index 3 is the fourth one, as COUNTS
    // starts at 0.
    EXPECT_EQ(query.value(8).toInt(), 2147483647);
    EXPECT_EQ(db_.record(QStringLiteral("SERIES")).field(1).metaType(),
              QMetaType::fromType<QVariantList>());

    // A list of another size, a value that is no list, an element too long: refused.
    for (const QVariant &wrong :
         {QVariant(QVariantList{QStringLiteral("a")}), QVariant(7),
          QVariant(QVariantList{QStringLiteral("far too long"), QStringLiteral("b")})}) {
        SCOPED_TRACE(wrong.toString().toStdString());
        QSqlQuery refused(db_);
        ASSERT_TRUE(
            refused.prepare(QStringLiteral("INSERT INTO SERIES (ID, LABELS) VALUES (2, ?)")));
        refused.addBindValue(wrong);
        // The statement itself is valid and prepares; the value is refused when it runs. The text
        // in the last case has 12 characters for a VARCHAR(8).
        EXPECT_FALSE(refused.exec());
        EXPECT_EQ(refused.lastError().type(), QSqlError::StatementError);
    }
    // Only the first row is there, so none of the refused inserts left anything behind.
    EXPECT_EQ(ValueOf(QStringLiteral("SELECT COUNT(*) FROM SERIES")).toInt(), 1);

    // A field holds no list: a dataset says so and how to read the elements.
    TIBTransaction transaction(nullptr);
    transaction.SetDefaultDatabase(&database_);
    TIBQuery dataset(nullptr);
    dataset.SetDatabase(&database_);
    dataset.SetTransaction(&transaction);
    dataset.SQL()->SetText(QStringLiteral("SELECT ID, COUNTS FROM SERIES"));
    // The message has to show the form COUNTS[1], which tells the reader to select an element in
    // place of the whole array.
    try {
        dataset.Open();
        ADD_FAILURE() << "an array column opened as a field";
    } catch (const EDatabaseError &error) {
        EXPECT_TRUE(error.Message().contains(QLatin1String("COUNTS[1]")))
            << error.Message().toStdString();
    }
    // The same dataset object opens normally after its failed attempt, once the SQL selects one
    // element.
    dataset.SQL()->SetText(QStringLiteral("SELECT ID, COUNTS[3] AS FOURTH FROM SERIES"));
    dataset.Open();
    EXPECT_EQ(dataset.FieldByName(QStringLiteral("FOURTH"))->AsInteger(), 2147483647);
    dataset.Close();
}

// Another connection posts events; ours hears those it subscribed to, once their transaction
// commits, on its own thread.
TEST_P(FirebirdQtSqlTest, PostedEventsReachTheirSubscribers)
{
    QSqlDriver *driver = db_.driver();
    ASSERT_TRUE(driver->hasFeature(QSqlDriver::EventNotifications));
    QStringList heard;
    QObject::connect(driver, &QSqlDriver::notification,
                     [&heard](const QString &name, QSqlDriver::NotificationSource,
                              const QVariant &) { heard << name; });
    ASSERT_TRUE(driver->subscribeToNotification(QStringLiteral("commande_creee")));
    ASSERT_TRUE(driver->subscribeToNotification(QStringLiteral("stock")));
    // A second subscription to the same name is refused and must not add it to the list twice.
    EXPECT_FALSE(driver->subscribeToNotification(QStringLiteral("stock")));
    EXPECT_EQ(driver->subscribedToNotifications(),
              (QStringList{QStringLiteral("commande_creee"), QStringLiteral("stock")}));

    TIBDatabase poster(nullptr);
    ConnectTo(poster, Database());
    poster.Open();
    QSqlDatabase other = poster.Connection();
    // Posts all the names in one block inside an explicit transaction, so they go out together
    // when it commits.
    const auto post = [&other](const QStringList &names) {
        QStringList lines;
        for (const QString &name : names)
            lines << QStringLiteral("POST_EVENT '%1';").arg(name);
        ASSERT_TRUE(other.transaction());
        QSqlQuery query(other);
        ASSERT_TRUE(query.exec("EXECUTE BLOCK AS BEGIN " + lines.join(u' ') + " END"))
            << query.lastError().text().toStdString();
        ASSERT_TRUE(other.commit());
    };

    // Nobody subscribed to autre, so only the other name may be heard.
    post({QStringLiteral("autre"), QStringLiteral("commande_creee")});
    ASSERT_TRUE(WaitUntil([&heard] { return !heard.isEmpty(); }, 30000));
    EXPECT_EQ(heard, QStringList{QStringLiteral("commande_creee")});

    // Cleared so that names from the first round cannot satisfy the checks of the second.
    heard.clear();
    EXPECT_TRUE(driver->unsubscribeFromNotification(QStringLiteral("commande_creee")));
    EXPECT_FALSE(driver->unsubscribeFromNotification(QStringLiteral("commande_creee")));
    // Both names are posted in one transaction, and stock, still subscribed, shows that the round
    // has arrived. Only then does the absence of the other name mean anything.
    post({QStringLiteral("commande_creee"), QStringLiteral("stock")});
    ASSERT_TRUE(WaitUntil([&heard] { return heard.contains(QStringLiteral("stock")); }, 30000));
    EXPECT_FALSE(heard.contains(QStringLiteral("commande_creee")));

    // Ending the connection ends its waits; a new one starts with none.
    other = QSqlDatabase();
    poster.Close();
    // Closing ends the use of the driver pointer taken at the start, so the check below asks the
    // new connection for its driver.
    database_.Close();
    database_.Open();
    db_ = database_.Connection();
    EXPECT_TRUE(db_.driver()->subscribedToNotifications().isEmpty());
}

// Runs only for the database kinds that use the QIBASE driver, since the tests rely on Firebird's
// own SQL.
INSTANTIATE_TEST_SUITE_P(FirebirdDatabases, FirebirdQtSqlTest,
                         testing::ValuesIn(TestDatabaseKindsWithDriver("QIBASE")),
                         TestDatabaseKindName);

} // namespace
} // namespace zel::test
