/*
 * Runs field texts through a real client dataset, on each kind of test database: values come from
 * the ITEMS rows, are shown, then replaced by typed text in edit mode. Nothing is posted or
 * applied.
 */
#include "support/DataSetFixture.h"
#include "support/ProgramLocaleScope.h"

#include <zel/platform/core/Exceptions.h>

#include <QDate>

namespace zel::test {
namespace {

using FieldTextDataSetTest = DataSetFixture;

// A field of a dataset shows, edits and reads its values by the program's locale: French under C
// as under fr_FR.
TEST_P(FieldTextDataSetTest, FieldsShowEditAndReadTheirTextsInFrench)
{
    OpenClient();
    for (const char *system : {"C", "fr_FR"}) {
        const ProgramLocaleScope scope{QLocale(QString::fromLatin1(system))};
        // Back to the first record, ID 1, whose 10.5 and 2024-01-15 are the values expected below.
        client_->First();
        TField *amount = client_->FieldByName("AMOUNT");
        TField *created = client_->FieldByName("CREATED");
        EXPECT_EQ(amount->DisplayText(), "10,5") << system;
        EXPECT_EQ(amount->Text(), "10,5") << system;
        EXPECT_EQ(created->DisplayText(), "15/01/2024") << system;
        client_->Edit();
        // Typed with an ordinary space between the thousands; the display below gives a no-break
        // space instead.
        amount->SetText("1 250,75");
        created->SetText("17/09/2026");
        EXPECT_DOUBLE_EQ(amount->AsFloat(), 1250.75);
        EXPECT_EQ(amount->DisplayText(), QString::fromUtf8("1\u00A0250,75"));
        EXPECT_EQ(created->Value(), QVariant(QDate(2026, 9, 17)));
        EXPECT_THROW(amount->SetText("12,3a"), EConvertError);
        EXPECT_DOUBLE_EQ(amount->AsFloat(), 1250.75) << "a refused text leaves the value";
        // Empty text stores Null, not zero.
        amount->SetText("");
        EXPECT_TRUE(amount->IsNull());
        EXPECT_EQ(amount->DisplayText(), "");
        // Dropping the edit restores 10.5 and the date, which the next pass expects to find again.
        client_->Cancel();
    }
}

INSTANTIATE_TEST_SUITE_P(AllDatabases, FieldTextDataSetTest, testing::ValuesIn(TestDatabaseKinds()),
                         TestDatabaseKindName);

} // namespace
} // namespace zel::test
