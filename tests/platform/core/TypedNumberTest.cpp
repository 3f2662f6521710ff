/*
 * Checks how typed text is split into a sign, whole digits and fraction digits, and how digits are
 * grouped again for display. ParseTypedNumber gives an empty optional for text it refuses, so the
 * table holds accepted and refused texts side by side. The parts stay strings: ",5" has an empty
 * whole part, not "0".
 */
#include <zel/platform/core/TypedNumber.h>

#include <gtest/gtest.h>

namespace zel {
namespace {

TEST(TypedNumber, ReadsSignGroupsAndDecimals)
{
    const QString comma = QStringLiteral(",");
    const QString french = QStringLiteral("\u202F");
    const struct
    {
        QString text, decimal, thousand;
        // Rows with false leave out the members after it, which are then value-initialized and not
        // compared.
        bool read;
        bool negative;
        QString whole, fraction;
    } cases[] = {
        {"1 250,5", comma, french, true, false, "1250", "5"},
        {"1\u202F250,50", comma, french, true, false, "1250", "50"},
        {"1\u00A0250", comma, french, true, false, "1250", ""},
        {"  -12.5 ", comma, french, true, true, "12", "5"},
        {"+3", comma, french, true, false, "3", ""},
        {",5", comma, french, true, false, "", "5"},
        {"1250", comma, french, true, false, "1250", ""},
        {"1,250.5", ".", ",", true, false, "1250", "5"},
        {"1.250,5", ",", ".", true, false, "1250", "5"},
        {"12,3a", comma, french, false},
        {"1 25,5", comma, french, false},
        {"12 50", comma, french, false},
        {"1,2,3", comma, french, false},
        {"-", comma, french, false},
        {",", comma, french, false},
        {"", comma, french, false},
        {"1e5", comma, french, false},
        // A point that groups thousands is no decimal separator.
        {"12.5", ",", ".", false},
    };
    // The optional is tested before it is read: a refused text has no parts to compare, so the
    // loop goes on to the next row.
    for (const auto &c : cases) {
        const auto number = ParseTypedNumber(c.text, c.decimal, c.thousand);
        ASSERT_EQ(number.has_value(), c.read) << c.text.toStdString();
        if (!number)
            continue;
        EXPECT_EQ(number->negative, c.negative) << c.text.toStdString();
        EXPECT_EQ(number->whole, c.whole) << c.text.toStdString();
        EXPECT_EQ(number->fraction, c.fraction) << c.text.toStdString();
    }
}

// Counting from the right leaves the short group in front, as in "1 234", and "123" gets no
// separator before it.
TEST(TypedNumber, GroupsThousandsFromTheRight)
{
    const QString space = QStringLiteral(" ");
    EXPECT_EQ(GroupThousands("1", space), "1");
    EXPECT_EQ(GroupThousands("123", space), "123");
    EXPECT_EQ(GroupThousands("1234", space), "1 234");
    EXPECT_EQ(GroupThousands("1234567", space), "1 234 567");
}

} // namespace
} // namespace zel
