/*
 * Queries a Firebird database through the components and compares what their fields report with
 * known values. One table of cases reads SQL expressions, another sends values as parameters into
 * new tables and reads them back, and further tests cover a long result, procedures and blobs.
 * They share the fixture's query_ and transaction_, so a table or procedure is committed before a
 * later statement uses it. Open runs a statement and returns the query, whose fields are then read
 * row by row.
 */
#include "support/QueryDatabaseTest.h"

#include <zel/platform/db/TField.h>
#include <zel/platform/db/TIBDatabase.h>
#include <zel/platform/db/TIBQuery.h>
#include <zel/platform/db/TIBTransaction.h>

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <limits>
#include <vector>

namespace zel::test {
namespace {

// Every Firebird type a query reads, at its limits and as NULL, through the components: the
// value, the field type and the size a user sees.
using FirebirdValuesTest = QueryDatabaseTest;

// The size stays 0 for types that have none, and the loop compares it for them too: an INTEGER
// that reported a size would fail.
struct TValueCase
{
    QString expression;
    TFieldType type;
    QVariant expected; // null: the value is NULL
    int size = 0;      // characters of a text, digits after the point of a decimal
};

TEST_P(FirebirdValuesTest, EachTypeReadsAsItsValueAndFieldType)
{
    // The lowest BIGINT comes from numeric_limits because C++ reads 9223372036854775808 before
    // applying the minus, and no signed 64-bit integer holds it. Firebird counts dates from
    // 1858-11-17, so 1858-11-16 is day -1. TIME '23:59:59.9999' must drop the digit QTime cannot
    // hold, as rounding up would pass midnight. Text sizes count characters: 'é€' takes five bytes
    // in UTF-8, yet CHAR(3) adds one space.
    const std::vector<TValueCase> cases{
        {"CAST(-32768 AS SMALLINT)", ftSmallint, -32768},
        {"CAST(2147483647 AS INTEGER)", ftInteger, 2147483647},
        {"CAST(-9223372036854775808 AS BIGINT)", ftLargeint, std::numeric_limits<qint64>::min()},
        {"CAST(1234567.89 AS NUMERIC(9,2))", ftBCD, 1234567.89, 2},
        {"CAST(-12345678901234.5678 AS NUMERIC(18,4))", ftBCD, -12345678901234.5678, 4},
        {"CAST(-123.4 AS NUMERIC(4,1))", ftBCD, -123.4, 1},
        {"CAST(0.1 AS NUMERIC(9,1))", ftBCD, 0.1, 1},
        {"CAST(1.5 AS FLOAT)", ftFloat, 1.5},
        {"CAST(0.1 AS DOUBLE PRECISION)", ftFloat, 0.1},
        {"DATE '0001-01-01'", ftDate, QDate(1, 1, 1)},
        {"DATE '1858-11-16'", ftDate, QDate(1858, 11, 16)},
        {"DATE '2024-02-29'", ftDate, QDate(2024, 2, 29)},
        {"DATE '9999-12-31'", ftDate, QDate(9999, 12, 31)},
        {"TIME '23:59:59.9999'", ftTime, QTime(23, 59, 59, 999)},
        {"TIME '00:00:00'", ftTime, QTime(0, 0)},
        {"TIMESTAMP '1858-11-16 12:30:00.5'", ftDateTime,
         QDateTime(QDate(1858, 11, 16), QTime(12, 30, 0, 500))},
        {"TIMESTAMP '2026-12-15 17:35:01.123'", ftDateTime,
         QDateTime(QDate(2026, 12, 15), QTime(17, 35, 1, 123))},
        {"CAST('ab' AS CHAR(5))", ftString, QStringLiteral("ab   "), 5},
        {"CAST('é€' AS CHAR(3))", ftString, QStringLiteral("é€ "), 3},
        {"CAST('Zoë 日本 😀' AS VARCHAR(12))", ftString, QStringLiteral("Zoë 日本 😀"), 12},
        {"CAST('' AS VARCHAR(4))", ftString, QString(""), 4},
        {"TRUE", ftBoolean, true},
        {"FALSE", ftBoolean, false},
        {"CAST(NULL AS INTEGER)", ftInteger, QVariant()},
        {"CAST(NULL AS NUMERIC(18,2))", ftBCD, QVariant(), 2},
        {"CAST(NULL AS VARCHAR(3))", ftString, QVariant(), 3},
        {"CAST(NULL AS TIMESTAMP)", ftDateTime, QVariant()},
        {"CAST(NULL AS BOOLEAN)", ftBoolean, QVariant()},
    };
    for (const TValueCase &item : cases) {
        SCOPED_TRACE(item.expression.toStdString());
        // RDB$DATABASE holds a single row, so the expression is evaluated once; the alias V gives
        // the column a name to check.
        TIBQuery &query = Open("SELECT " + item.expression + " AS V FROM RDB$DATABASE");
        ASSERT_FALSE(query.Eof());
        TField *field = query.Fields()[0];
        EXPECT_EQ(field->FieldName(), "V");
        EXPECT_EQ(field->DataType(), item.type);
        EXPECT_EQ(field->Size(), item.size);
        if (item.expected.isNull())
            EXPECT_TRUE(field->IsNull());
        else
            EXPECT_EQ(field->Value(), item.expected) << field->AsString().toStdString();
    }
}

// Rows are compared with a counter kept by the loop, so one that is lost, repeated or out of order
// fails at its own number.
TEST_P(FirebirdValuesTest, ManyRowsKeepTheirValuesAndNullsInOrder)
{
    // N runs from 1 to 300, within the 1024 levels Firebird allows a recursion. The two NULL
    // patterns are independent: row 9 has no LABEL, row 10 no DUE, row 15 neither, and row 1 gives
    // 'row 1' and 2020-01-02.
    TIBQuery &query = Open("WITH RECURSIVE R (N) AS (SELECT 1 FROM RDB$DATABASE UNION ALL "
                           "SELECT N + 1 FROM R WHERE N < 300) "
                           "SELECT N, IIF(MOD(N, 3) = 0, NULL, 'row ' || N) AS LABEL, "
                           "IIF(MOD(N, 5) = 0, NULL, DATEADD(N DAY TO DATE '2020-01-01')) AS DUE "
                           "FROM R ORDER BY N");
    int n = 0;
    for (; !query.Eof(); query.Next()) {
        ++n;
        ASSERT_EQ(query.FieldByName("N")->AsInteger(), n);
        const TField *label = query.FieldByName("LABEL");
        if (n % 3 == 0)
            ASSERT_TRUE(label->IsNull()) << n;
        else
            ASSERT_EQ(label->AsString(), QStringLiteral("row %1").arg(n));
        const TField *due = query.FieldByName("DUE");
        if (n % 5 == 0)
            ASSERT_TRUE(due->IsNull()) << n;
        else
            ASSERT_EQ(due->Value().toDate(), QDate(2020, 1, 1).addDays(n));
    }
    // A result that ended early would pass the loop without a failure, which makes this count
    // necessary.
    EXPECT_EQ(n, 300);
}

struct TParameterCase
{
    QString column; // its type
    QVariant written;
    QVariant read; // invalid: as written
    bool readsNull = false;
};

// A value given as a parameter reaches its column as the engine converts it, and reads back.
TEST_P(FirebirdValuesTest, EachTypeIsWrittenFromAParameterAndReadBack)
{
    // The length is given because the first byte is zero, where a C string would end: three
    // escaped bytes, a space and seven letters make 11.
    const QByteArray bytes("\x00\xff\x01 binaire", 11);
    // Where the third member is filled, the engine converts: true comes back as 1 from a SMALLINT,
    // and CHAR(4) pads 'é' to four characters. The text blob has 16 x 5000 = 80000 characters. A
    // null QDate is written as NULL, like an invalid QVariant.
    const std::vector<TParameterCase> cases{
        {"SMALLINT", 12, {}},
        {"SMALLINT", true, 1},
        {"INTEGER", QVariant(qint64(-2147483647)), -2147483647},
        {"BIGINT", std::numeric_limits<qint64>::max(), {}},
        {"INTEGER", QStringLiteral("42"), 42},
        {"NUMERIC(9,2)", 1234.5, {}},
        {"NUMERIC(18,4)", 0.0001, {}},
        {"DOUBLE PRECISION", -1e300, {}},
        {"DATE", QDate(1858, 11, 16), {}},
        {"DATE", QDate(2024, 2, 29), {}},
        {"TIME", QTime(23, 59, 59, 999), {}},
        {"TIMESTAMP", QDateTime(QDate(2026, 12, 15), QTime(18, 30, 0, 250)), {}},
        {"VARCHAR(20)", QStringLiteral("Zoë « 日本 » 😀"), {}},
        {"VARCHAR(20)", QString(""), {}},
        {"CHAR(4)", QStringLiteral("é"), QStringLiteral("é   ")},
        {"BOOLEAN", false, {}},
        {"BLOB SUB_TYPE TEXT", QStringLiteral("une longue note ").repeated(5000), {}},
        {"BLOB", bytes, {}},
        {"INTEGER", QVariant(), {}, true},
        {"DATE", QDate(), {}, true},
        {"BLOB", QVariant(), {}, true},
    };
    int id = 0;
    for (const TParameterCase &item : cases) {
        SCOPED_TRACE((item.column + " " + item.written.toString().left(40)).toStdString());
        ++id;
        const QString table = QStringLiteral("T%1").arg(id);
        query_.SQL()->SetText("CREATE TABLE " + table + " (V " + item.column + ")");
        query_.ExecSQL();
        // Firebird makes a new table usable by other statements once its creation is committed.
        transaction_.Commit();
        query_.SQL()->SetText("INSERT INTO " + table + " (V) VALUES (:v)");
        query_.Params()->ParamByName("v")->SetValue(item.written);
        query_.ExecSQL();
        transaction_.Commit();
        TIBQuery &query = Open("SELECT V FROM " + table);
        ASSERT_FALSE(query.Eof());
        if (item.readsNull)
            EXPECT_TRUE(query.Fields()[0]->IsNull());
        else
            EXPECT_EQ(query.Fields()[0]->Value(), item.read.isValid() ? item.read : item.written);
        query.Close();
        transaction_.Commit();
    }
}

TEST_P(FirebirdValuesTest, ProceduresGiveTheirRows)
{
    for (const char *sql :
         {"CREATE PROCEDURE TWICE (N INTEGER) RETURNS (R INTEGER) AS BEGIN R = N * 2; END",
          "CREATE PROCEDURE COUNT_TO (N INTEGER) RETURNS (I INTEGER) AS BEGIN I = 1; "
          "WHILE (I <= N) DO BEGIN SUSPEND; I = I + 1; END END"}) {
        query_.SQL()->SetText(sql);
        query_.ExecSQL();
        transaction_.Commit();
    }
    // EXECUTE PROCEDURE returns its output parameters as one row, so 21 * 2 = 42 is read like a
    // selected value and the next move reaches the end.
    TIBQuery &executed = Open("EXECUTE PROCEDURE TWICE(21)");
    ASSERT_FALSE(executed.Eof());
    EXPECT_EQ(executed.FieldByName("R")->AsInteger(), 42);
    executed.Next();
    EXPECT_TRUE(executed.Eof());

    // SUSPEND hands out one row at a time: 1, 2, 3. The counter goes up with every row read and
    // stands at 4 if there were three.
    TIBQuery &selected = Open("SELECT I FROM COUNT_TO(3)");
    int expected = 1;
    for (; !selected.Eof(); selected.Next())
        EXPECT_EQ(selected.FieldByName("I")->AsInteger(), expected++);
    EXPECT_EQ(expected, 4);
}

// Blobs and OCTETS text are read value by value: the rows of such a query are the same.
TEST_P(FirebirdValuesTest, AQueryWithABlobReadsItsRowsToo)
{
    TIBQuery &query = Open("SELECT 7 AS N, CAST('une note' AS BLOB SUB_TYPE TEXT) AS BODY, "
                           "CAST('x' AS VARCHAR(3) CHARACTER SET OCTETS) AS RAW "
                           "FROM RDB$DATABASE");
    ASSERT_FALSE(query.Eof());
    EXPECT_EQ(query.FieldByName("N")->AsInteger(), 7);
    EXPECT_EQ(query.FieldByName("BODY")->AsString(), "une note");
    EXPECT_TRUE(query.FieldByName("RAW")->AsString().startsWith("x"));
}

// Limited to the database kinds of the QIBASE driver, as the SQL above uses Firebird's own syntax
// and types.
INSTANTIATE_TEST_SUITE_P(FirebirdDatabases, FirebirdValuesTest,
                         testing::ValuesIn(TestDatabaseKindsWithDriver("QIBASE")),
                         TestDatabaseKindName);

} // namespace
} // namespace zel::test
