#include "support/QueryDatabaseTest.h"

#include <zel/platform/db/TField.h>
#include <zel/platform/db/TIBDatabase.h>
#include <zel/platform/db/TIBQuery.h>
#include <zel/platform/db/TIBTransaction.h>

#include <QDateTime>
#include <limits>
#include <vector>

namespace zel::test {
namespace {

// Every PostgreSQL type a query reads as a field, at its limits and as NULL: the value, the field
// type and the size a user sees.
using PostgresValuesTest = QueryDatabaseTest;

struct TValueCase
{
    const char *expression;
    TFieldType type;
    QVariant expected; // null: the value is NULL
    int size = 0;      // characters of a text, digits after the point of a decimal
};

TEST_P(PostgresValuesTest, EachTypeReadsAsItsValueAndFieldType)
{
    const std::vector<TValueCase> cases{
        {"CAST(-32768 AS SMALLINT)", ftSmallint, -32768},
        {"CAST(2147483647 AS INTEGER)", ftInteger, 2147483647},
        {"CAST(-9223372036854775808 AS BIGINT)", ftLargeint, std::numeric_limits<qint64>::min()},
        {"CAST(1234567.89 AS NUMERIC(9,2))", ftBCD, 1234567.89, 2},
        {"CAST(1234567.89 AS NUMERIC)", ftFMTBcd, 1234567.89},
        {"CAST(0.1 AS DOUBLE PRECISION)", ftFloat, 0.1},
        {"CAST(1.5 AS REAL)", ftFloat, 1.5},
        {"TRUE", ftBoolean, true},
        {"FALSE", ftBoolean, false},
        {"DATE '2024-02-29'", ftDate, QDate(2024, 2, 29)},
        {"DATE '0001-01-01'", ftDate, QDate(1, 1, 1)},
        {"TIME '23:59:59.999'", ftTime, QTime(23, 59, 59, 999)},
        {"TIMESTAMP '2026-12-15 17:35:01.123456'", ftDateTime,
         QDateTime(QDate(2026, 12, 15), QTime(17, 35, 1, 123))},
        {"CAST('Zoë 日本 😀' AS VARCHAR(12))", ftString, QStringLiteral("Zoë 日本 😀"), 12},
        {"CAST('ab' AS CHAR(4))", ftString, QStringLiteral("ab  "), 4},
        {"CAST('une longue note' AS TEXT)", ftString, QStringLiteral("une longue note")},
        {"CAST('\\x00ff41' AS BYTEA)", ftBlob, QByteArray("\x00\xff\x41", 3)},
        {"CAST('12345678-1234-5678-1234-567812345678' AS UUID)", ftString,
         QStringLiteral("12345678-1234-5678-1234-567812345678")},
        // A date that a field cannot hold reads as its text.
        {"DATE 'infinity'", ftString, QStringLiteral("infinity")},
        {"CAST(NULL AS INTEGER)", ftInteger, QVariant()},
        {"CAST(NULL AS DATE)", ftDate, QVariant()},
        {"CAST(NULL AS VARCHAR(3))", ftString, QVariant(), 3},
    };
    for (const TValueCase &item : cases) {
        SCOPED_TRACE(item.expression);
        TIBQuery &query = Open(QStringLiteral("SELECT %1 AS v").arg(item.expression));
        ASSERT_FALSE(query.Eof());
        TField *field = query.Fields()[0];
        EXPECT_EQ(field->FieldName(), "v");
        EXPECT_EQ(field->DataType(), item.type);
        EXPECT_EQ(field->Size(), item.size);
        if (item.expected.isNull())
            EXPECT_TRUE(field->IsNull());
        else
            EXPECT_EQ(field->Value(), item.expected) << field->AsString().toStdString();
    }
}

// Parameters reach the server as values, a ? in quotes stays a character, and the columns of a
// table name it for the provider.
TEST_P(PostgresValuesTest, ParametersBindAndColumnsNameTheirTable)
{
    query_.SQL()->SetText(QStringLiteral("CREATE TABLE items (id INTEGER PRIMARY KEY, "
                                         "name VARCHAR(20), due DATE, raw BYTEA)"));
    query_.ExecSQL();
    query_.SQL()->SetText(
        QStringLiteral("INSERT INTO items VALUES (1, 'O''Brien ?', DATE '2024-01-15', NULL)"));
    query_.ExecSQL();
    transaction_.Commit();

    query_.SQL()->SetText(QStringLiteral("SELECT id, name, due, '?' AS mark FROM items "
                                         "WHERE name = :name AND due = :due AND id = :id"));
    query_.Params()->ParamByName("name")->SetValue(QStringLiteral("O'Brien ?"));
    query_.Params()->ParamByName("due")->SetValue(QDate(2024, 1, 15));
    query_.Params()->ParamByName("id")->SetValue(1);
    query_.Open();
    ASSERT_EQ(query_.RecordCount(), 1);
    EXPECT_EQ(query_.FieldByName("mark")->AsString(), "?");
    EXPECT_EQ(query_.FieldByName("name")->Size(), 20);
}

INSTANTIATE_TEST_SUITE_P(PostgresDatabases, PostgresValuesTest,
                         testing::ValuesIn(TestDatabaseKindNamed("postgresql")),
                         TestDatabaseKindName);

} // namespace
} // namespace zel::test
