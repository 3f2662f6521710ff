/*
 * Checks the client dataset's filters, sort orders and aggregates, and a filter on its source
 * query, against the same five records on each database kind. A test sets a property and then
 * reads Ids(), RecordCount() or an aggregate, so an open dataset has to show the change at once.
 * Three records hold a Null that decides many of the expected lists: 2 has no AMOUNT, 3 no CREATED
 * and 5 no NAME.
 */
#include "support/DataSetFixture.h"

#include <zel/platform/db/DBExceptions.h>

namespace zel::test {
namespace {

using FilterIndexTest = DataSetFixture;

TEST_P(FilterIndexTest, FiltersKeepTheRecordsThatMatch)
{
    // A comparison with Null counts as neither true nor false, so NOT AMOUNT > 20 keeps 1 and
    // leaves out 2. AND binds tighter than OR: ID = 2 OR ID = 4 AND AMOUNT > 100 keeps 2, where
    // the other grouping would keep nothing.
    const struct
    {
        const char *filter;
        std::vector<int> ids;
    } cases[] = {
        {"AMOUNT > 20", {3, 4, 5}},
        {"amount >= 30 AND amount <= 40.25", {3, 4}},
        {"NAME = 'A*'", {1}},
        {"NAME = '*a'", {1, 2, 3, 4}},
        {"NAME <> '*et*'", {1, 3, 4}},
        {"NAME = 'delta'", {4}},
        {"[Name] = 'Beta'", {2}},
        {"AMOUNT IS NULL", {2}},
        {"NAME IS NOT NULL AND AMOUNT IS NOT NULL", {1, 3, 4}},
        {"NOT AMOUNT > 20", {1}},
        {"(ID = 1 OR ID = 5) AND NOT (NAME IS NULL)", {1}},
        {"ID = 2 OR ID = 4 AND AMOUNT > 100", {2}},
        {"CREATED >= '2024-01-01' AND CREATED < '2024-03-01'", {1, 2}},
        {"CREATED = '31/12/2023'", {4}},
        {"CREATED < '2024-01-01' OR CREATED IS NULL", {3, 4}},
        {"10.5 = AMOUNT", {1}},
        {"ID <> -1 AND ID < '3'", {1, 2}},
    };
    OpenClient();
    // Filtering is on before the loop, so each SetFilter call has to rebuild the view itself.
    client_->SetFiltered(true);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.filter);
        client_->SetFilter(c.filter);
        EXPECT_EQ(Ids(), c.ids);
        EXPECT_EQ(client_->RecordCount(), int(c.ids.size()));
    }
    // The last filter text is still set here; only the switch brings back all five records.
    client_->SetFiltered(false);
    EXPECT_EQ(client_->RecordCount(), 5);
}

TEST_P(FilterIndexTest, ABadFilterRaisesWithItsPosition)
{
    const struct
    {
        const char *filter;
        // Positions count from 1. A filter that stops too early is reported one past its end
        // (AMOUNT > has 8 characters, hence 9), an unclosed string or unusable literal at its
        // opening quote.
        int position;
    } cases[] = {
        {"AMOUNT >", 9}, {"AMOUNT = 'abc'", 10},         {"NOPE = 1", 1},    {"NAME = 'x", 8},
        {"(ID = 1", 8},  {"ID = 1 ID = 2", 8},           {"ID ! 1", 4},      {"ID IS 1", 7},
        {"1 = 2", 1},    {"CREATED = '2024-13-01'", 11}, {"ID = 1 AND", 11},
    };
    OpenClient();
    // A valid filter is in force first, keeping records 2 to 5, so a rejected one that was half
    // applied would show in the text or in the count.
    client_->SetFilter("ID > 1");
    client_->SetFiltered(true);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.filter);
        try {
            client_->SetFilter(c.filter);
            ADD_FAILURE() << "accepted";
        } catch (const EFilterError &error) {
            EXPECT_EQ(error.Position(), c.position) << error.what();
            EXPECT_TRUE(error.Message().contains(QStringLiteral("position %1").arg(c.position)))
                << error.what();
        }
        EXPECT_EQ(client_->Filter(), "ID > 1") << "a bad filter changes nothing";
        EXPECT_EQ(client_->RecordCount(), 4);
    }
    // A closed dataset takes the unknown field name without complaint; opening finds it, throws
    // and must leave the dataset inactive.
    client_->Close();
    client_->SetFilter("NOPE = 1");
    EXPECT_THROW(OpenClient(), EFilterError);
    EXPECT_FALSE(client_->Active());
}

TEST_P(FilterIndexTest, IndexesGiveSortedViews)
{
    OpenClient();
    // By code point, capitals sort before small letters, which puts delta (4) last. ByName ignores
    // case below and places 4 before 3.
    client_->SetIndexFieldNames("NAME");
    EXPECT_EQ(Ids(), (std::vector<int>{5, 1, 2, 3, 4})) << "Null first, then by code point";
    client_->SetIndexFieldNames("AMOUNT;ID");
    EXPECT_EQ(Ids(), (std::vector<int>{2, 1, 3, 4, 5}));

    client_->IndexDefs()->Add("ByName", "NAME", ixCaseInsensitive);
    client_->IndexDefs()->Add("NewestFirst", "CREATED", ixDescending);
    TIndexDef *mixed = client_->IndexDefs()->AddIndexDef();
    mixed->SetName("Mixed");
    mixed->SetFields("CREATED;ID");
    mixed->SetDescFields("ID");
    // The index is found whatever the case of its name, and choosing it empties IndexFieldNames.
    client_->SetIndexName("byname");
    EXPECT_EQ(client_->IndexFieldNames(), QString());
    EXPECT_EQ(Ids(), (std::vector<int>{5, 1, 2, 4, 3}));
    // Descending order moves Null as well: record 3, without a date, goes from first to last.
    client_->SetIndexName("NewestFirst");
    EXPECT_EQ(Ids(), (std::vector<int>{5, 2, 1, 4, 3}));
    client_->SetIndexName("Mixed");
    EXPECT_EQ(Ids(), (std::vector<int>{3, 4, 1, 2, 5}));

    EXPECT_THROW(client_->SetIndexName("Missing"), EDatabaseError);
    EXPECT_EQ(client_->IndexName(), "Mixed");
    EXPECT_THROW(client_->SetIndexFieldNames("NOPE"), EDatabaseError);

    // The current record stays current when the order changes; a posted record takes its place.
    client_->SetIndexFieldNames("ID");
    client_->SetRecNo(3);
    client_->SetIndexFieldNames("NAME");
    EXPECT_EQ(client_->FieldByName("ID")->AsInteger(), 3);
    client_->Append();
    client_->FieldByName("ID")->SetAsInteger(9);
    client_->FieldByName("NAME")->SetAsString("Bravo");
    client_->Post();
    EXPECT_EQ(client_->FieldByName("ID")->AsInteger(), 9);
    // Bravo sorts after Beta, so the order begins 5, 1, 2, 9 and the new record is number 4.
    EXPECT_EQ(client_->RecNo(), 4);

    // Filter and order together; then everything cleared, as a view reset does.
    client_->SetFilter("AMOUNT > 20 OR ID = 9");
    // Record 9 has no AMOUNT, but the second half of the OR still keeps it.
    client_->SetFiltered(true);
    EXPECT_EQ(Ids(), (std::vector<int>{5, 9, 3, 4}));
    client_->Close();
    client_->SetFilter(QString());
    client_->SetFiltered(false);
    client_->IndexDefs()->Clear();
    client_->SetIndexName(QString());
    client_->SetIndexFieldNames(QString());
    // Record 9 was posted to the client only, so opening again brings back the five source
    // records.
    OpenClient();
    EXPECT_EQ(Ids(), (std::vector<int>{1, 2, 3, 4, 5}));
}

TEST_P(FilterIndexTest, AggregatesSummariseTheVisibleRecords)
{
    TAggregate *sum = client_->Aggregates()->AddAggregate("Total", "SUM(AMOUNT)");
    TAggregate *count = client_->Aggregates()->AddAggregate("Rows", "count(*)");
    TAggregate *named = client_->Aggregates()->AddAggregate("Named", "COUNT(NAME)");
    TAggregate *first = client_->Aggregates()->AddAggregate("First", "MIN(CREATED)");
    TAggregate *average = client_->Aggregates()->AddAggregate("Average", "AVG(amount)");
    EXPECT_FALSE(sum->Value().isValid()) << "closed";
    OpenClient();
    EXPECT_DOUBLE_EQ(sum->Value().toDouble(), 130.75);
    EXPECT_EQ(count->Value().toInt(), 5);
    EXPECT_EQ(named->Value().toInt(), 4);
    EXPECT_EQ(first->Value().toDate(), QDate(2023, 12, 31));
    // A Null amount counts in neither the sum nor the divisor: four amounts, not five records.
    EXPECT_DOUBLE_EQ(average->Value().toDouble(), 130.75 / 4);
    // Aggregates follow the filter: records 1 and 2 remain, 2 has no amount, and the sum is 10.5.
    client_->SetFilter("ID < 3");
    client_->SetFiltered(true);
    EXPECT_DOUBLE_EQ(sum->Value().toDouble(), 10.5);
    EXPECT_EQ(client_->Aggregates()->Find("rows"), count);
    EXPECT_THROW(client_->AggregateValue("MEDIAN(AMOUNT)"), EDatabaseError);
    EXPECT_THROW(client_->AggregateValue("SUM(NAME)"), EDatabaseError);
}

TEST_P(FilterIndexTest, TheSourceQueryFiltersToo)
{
    query_->SetFilter("NAME = '*mm*' OR NAME = 'B*' OR ID = 4");
    query_->SetFiltered(true);
    query_->Open();
    EXPECT_EQ(query_->RecordCount(), 3);
    // The provider hands over what its open dataset shows.
    OpenClient();
    EXPECT_EQ(Ids(), (std::vector<int>{2, 3, 4}));
}

INSTANTIATE_TEST_SUITE_P(AllDatabases, FilterIndexTest, testing::ValuesIn(TestDatabaseKinds()),
                         TestDatabaseKindName);

} // namespace
} // namespace zel::test
