/*
 * Checks the guard that refuses SQL in which a month-first date literal is compared by order,
 * since such text does not sort by date. The first test calls the guard directly on statements;
 * the second sends a date range through query_ on each database kind, where SQLite has to raise
 * the error and the others have to return the rows.
 */
#include "support/DataSetFixture.h"

#include <zel/platform/db/DBExceptions.h>
#include <zel/platform/db/private/SqliteDateLiterals.h>

namespace zel::test {
namespace {

// A literal counts when it has the form 07-01-2024, with two digits, two digits and four, and
// follows <, <=, > or >= or is a bound of BETWEEN. Equality and inserted values pass, because a
// text code may look the same; 7-1-2024 passes for want of the two digits.
TEST(SqliteDateLiteralsTest, RefusesOnlyOrderingAgainstAnInterBaseDate)
{
    // Either bound of BETWEEN is enough to refuse. An ordering operator elsewhere in the statement
    // is not: in A > 1 AND CODE = '07-01-2024' the literal follows an equals sign. Strings, quoted
    // names and comments are skipped.
    const struct
    {
        const char *sql;
        bool refused;
    } cases[] = {
        {"SELECT * FROM T WHERE (DT >= '07-01-2024' AND DT < '08-01-2024')", true},
        {"SELECT * FROM T WHERE DT<='12-31-2024'", true},
        {"SELECT * FROM T WHERE DT > '01-02-2024'", true},
        {"SELECT * FROM T WHERE DT BETWEEN '2024-01-01' AND '12-31-2024'", true},
        {"SELECT * FROM T WHERE DT BETWEEN '01-01-2024' AND '2024-12-31'", true},
        {"SELECT * FROM T WHERE DT >= '2024-07-01' AND DT < '2024-08-01'", false},
        {"INSERT INTO T (CODE) VALUES ('07-01-2024')", false},
        {"SELECT * FROM T WHERE CODE = '07-01-2024'", false},
        {"SELECT * FROM T WHERE NOTE = 'DT >= ''07-01-2024'''", false},
        {"SELECT * FROM T WHERE A > 1 AND CODE = '07-01-2024'", false},
        {"SELECT * FROM T -- DT >= '07-01-2024'\nWHERE 1 = 1", false},
        {"SELECT * FROM T /* DT >= '07-01-2024' */ WHERE 1 = 1", false},
        {"SELECT * FROM T WHERE \"DT >= '07-01-2024'\" = 1", false},
        {"SELECT * FROM T WHERE DT >= '7-1-2024'", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.sql);
        if (c.refused)
            EXPECT_THROW(RefuseSqliteDateLiterals(QString::fromUtf8(c.sql)), EDatabaseError);
        else
            EXPECT_NO_THROW(RefuseSqliteDateLiterals(QString::fromUtf8(c.sql)));
    }
}

using DateClauseTest = DataSetFixture;

// The date range clause of the criteria controls, as they write it. Firebird reads the literals
// as dates; SQLite would compare them as text with its yyyy-mm-dd dates and find nothing, so it
// refuses the clause, saying how to write it.
TEST_P(DateClauseTest, TheCriteriaDateRangeFindsItsRowsOrIsRefused)
{
    // The rows sit on the edges of the range: July 1 is let in by >=, August 1 is kept out by <,
    // so IDs 10, 11 and 12 remain.
    Exec("INSERT INTO ITEMS VALUES (10, 'July 1', 1, '2024-07-01')");
    Exec("INSERT INTO ITEMS VALUES (11, 'July 15', 1, '2024-07-15')");
    Exec("INSERT INTO ITEMS VALUES (12, 'July 31', 1, '2024-07-31')");
    Exec("INSERT INTO ITEMS VALUES (13, 'August 1', 1, '2024-08-01')");
    const QString clause = "(CREATED >= '07-01-2024' AND CREATED < '08-01-2024')";
    query_->SQL()->SetText("SELECT ID FROM ITEMS WHERE " + clause + " ORDER BY ID");
    if (GetParam().driver == "QSQLITE") {
        // Caught by hand rather than with EXPECT_THROW, because the message is checked too: it
        // must offer the first literal rewritten year first.
        try {
            query_->Open();
            FAIL() << "SQLite ran the clause";
        } catch (const EDatabaseError &error) {
            EXPECT_TRUE(error.Message().contains("'2024-07-01'")) << error.Message().toStdString();
        }
        // The same query object is used again after the refused Open, so this also shows that the
        // error leaves it usable.
        query_->SQL()->SetText("SELECT COUNT(*) FROM ITEMS WHERE CREATED >= '2024-07-01' AND "
                               "CREATED < '2024-08-01'");
        query_->Open();
        EXPECT_EQ(query_->Fields()[0]->AsInteger(), 3) << "the form SQLite needs works";
        return;
    }
    query_->Open();
    std::vector<int> ids;
    for (query_->First(); !query_->Eof(); query_->Next())
        ids.push_back(query_->FieldByName("ID")->AsInteger());
    EXPECT_EQ(ids, (std::vector<int>{10, 11, 12}));
}

INSTANTIATE_TEST_SUITE_P(AllDatabases, DateClauseTest, testing::ValuesIn(TestDatabaseKinds()),
                         TestDatabaseKindName);

} // namespace
} // namespace zel::test
