/*
 * Runs the SQL text helpers on small statements and compares their exact output. They rewrite
 * named or numbered parameters, strip comments, and find the leading keyword or the table of a
 * select. What they share is telling statement text from quoted strings and comments, so many of
 * the inputs hide a marker, a keyword or a comment sign in one of those.
 */
#include <zel/platform/db/private/SQLText.h>

#include <gtest/gtest.h>

namespace zel {
namespace {

// ToPositionalSQL keeps one name per placeholder, so :f used twice gives "f" twice and values can
// be bound by position. SQLParamNames lists a name once, ignoring case and keeping the first
// spelling: :A, :b, :a give A and b.
TEST(SQLTextTest, ReplacesParametersOutsideQuotesAndComments)
{
    // A double colon is a cast and a colon before a digit starts no parameter, so A::TEXT and :1
    // stay as they are. A string left open runs to the end of the text unchanged.
    const struct
    {
        const char *sql;
        const char *text;
        QStringList names;
    } cases[] = {
        {"SELECT * FROM T WHERE A = :a AND B = :B_2",
         "SELECT * FROM T WHERE A = ? AND B = ?",
         {"a", "B_2"}},
        {"SELECT ':x', \":y\" FROM T WHERE C = :c",
         "SELECT ':x', \":y\" FROM T WHERE C = ?",
         {"c"}},
        {"SELECT 'it''s :no' FROM T WHERE D=:d", "SELECT 'it''s :no' FROM T WHERE D=?", {"d"}},
        {"SELECT A -- :comment\nFROM T /* :block */ WHERE E = :e",
         "SELECT A -- :comment\nFROM T /* :block */ WHERE E = ?",
         {"e"}},
        {"SELECT A::TEXT, :1 FROM T WHERE F = :f OR G = :f",
         "SELECT A::TEXT, :1 FROM T WHERE F = ? OR G = ?",
         {"f", "f"}},
        {"SELECT 'open", "SELECT 'open", {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.sql);
        const TPositionalSQL positional = ToPositionalSQL(c.sql);
        EXPECT_EQ(positional.Text.toStdString(), c.text);
        EXPECT_EQ(positional.Names, c.names);
    }
    EXPECT_EQ(SQLParamNames("SELECT :A, :b, :a FROM T"), (QStringList{"A", "b"}));
}

// Quotes keep what looks like a comment; each comment, closed or not, becomes one blank.
TEST(SQLTextTest, LeavesCommentsOutAndQuotesAlone)
{
    const struct
    {
        const char *sql;
        const char *text;
    } cases[] = {
        {"SELECT A FROM T", "SELECT A FROM T"},
        {"SELECT A -- :comment\nFROM T /* :block */ WHERE E = ?",
         "SELECT A  \nFROM T   WHERE E = ?"},
        {"SELECT '-- kept', \"/* kept */\" FROM T", "SELECT '-- kept', \"/* kept */\" FROM T"},
        {"SELECT A/**/FROM T -- last", "SELECT A FROM T  "},
        {"SELECT A /* open", "SELECT A  "},
        {"SELECT 4-3, 6/2", "SELECT 4-3, 6/2"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.sql);
        EXPECT_EQ(WithoutComments(c.sql).toStdString(), c.text);
    }
}

// The keyword comes back in upper case; a statement that starts with a parenthesis has none, and
// the result is empty.
TEST(SQLTextTest, ReadsTheLeadingKeywordPastBlanksAndComments)
{
    EXPECT_EQ(LeadingKeyword("update T set A = 1"), "UPDATE");
    EXPECT_EQ(LeadingKeyword("  -- note\n/* x */\tCREATE TABLE T (A INT)"), "CREATE");
    EXPECT_EQ(LeadingKeyword("(SELECT 1)"), "");
    EXPECT_EQ(LeadingKeyword(""), "");
}

// Numbers start at 1 and count only the markers replaced, so the ? in quotes and the one in the
// comment leave C with $3.
TEST(SQLTextTest, NumbersPositionalParametersOutsideQuotesAndComments)
{
    EXPECT_EQ(ToNumberedSQL("SELECT ? FROM T WHERE A = ? AND B = '?' -- ?\n AND C = ?"),
              "SELECT $1 FROM T WHERE A = $2 AND B = '?' -- ?\n AND C = $3");
    EXPECT_EQ(ToNumberedSQL("SELECT 1"), "SELECT 1");
}

TEST(SQLTextTest, FindsTheTableOfTheOuterSelect)
{
    // A FROM inside parentheses belongs to a subquery and is passed over; when the outer FROM
    // itself opens a parenthesis the result is empty. Quotes and a qualifier such as app. stay
    // part of the name.
    const struct
    {
        const char *sql;
        const char *table;
    } cases[] = {
        {"SELECT ID FROM ITEMS", "ITEMS"},
        {"select id from items where id > 1", "items"},
        {"SELECT (SELECT MAX(X) FROM OTHER) AS M, ID\nFROM  ITEMS I JOIN T ON 1=1", "ITEMS"},
        {"SELECT 'FROM X' AS F FROM \"My Table\"", "\"My Table\""},
        {"SELECT ID /* FROM HIDDEN */ FROM app.ITEMS", "app.ITEMS"},
        {"SELECT 1", ""},
        {"SELECT ID FROM (SELECT ID FROM ITEMS)", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(TableNameFromSQL(c.sql).toStdString(), c.table) << c.sql;
}

} // namespace
} // namespace zel
