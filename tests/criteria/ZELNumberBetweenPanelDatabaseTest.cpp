/*
 * Selects people by an amount range on each kind of database and compares the ids with a filter
 * computed in C++. The bounds are typed into the panel's two edits as French text, and the same
 * text is read by frenchNumber, which shares no code with the panel.
 */
#include "CriteriaDatabaseTest.h"

#include <zel/criteria/ZELCriteriaSQLSyntax.h>
#include <zel/criteria/ZELNumberBetweenPanel.h>

#include <QRegularExpression>
#include <optional>

namespace zel::test {
namespace {

class NumberBetweenTest : public CriteriaDatabaseTest
{};

// A French number read apart from the control: blanks out, the comma as the point.
std::optional<double> frenchNumber(QString text)
{
    // Takes out the ordinary, no-break and narrow no-break spaces, so "1 250,00" becomes "1250,00"
    // and a text of blanks counts as no bound.
    text.remove(QRegularExpression(QStringLiteral("[ \u00A0\u202F]")));
    if (text.isEmpty())
        return std::nullopt;
    return text.replace(u',', u'.').toDouble();
}

TEST_P(NumberBetweenTest, SelectsTheAmountsBetweenTheBoundsOnEveryEngine)
{
    const struct
    {
        QString from;
        QString to;
    } bounds[] = {
        {QStringLiteral("12,5"), QStringLiteral("1 250")},
        {QStringLiteral("12,5"), QStringLiteral("12,5")},
        {QStringLiteral("12,49"), QStringLiteral("12,49")},
        {QStringLiteral("1 250,00"), QStringLiteral("1 250,01")},
        {QStringLiteral("1\u00A0250,01"), QString()},
        {QString(), QStringLiteral("0,5")},
        {QStringLiteral("-3"), QStringLiteral("0")},
        {QStringLiteral("  4 "), QStringLiteral(" 6,00 ")},
        {QStringLiteral("999 999,99"), QString()},
        {QString(), QString()},
        {QStringLiteral("   "), QString()},
        {QStringLiteral("20"), QStringLiteral("10")},
    };
    auto *panel = new TZELNumberBetweenPanel(owner_.get());
    panel->SetFieldname(QStringLiteral("MONTANT"));
    panel->SetDecimals(2);
    ZELSetCriteriaSQLSyntax(owner_.get(), *database_);
    // The last pair, 20 to 10, is set by code and not typed and left, so no message steps in: the
    // range simply matches nobody.
    for (const auto &b : bounds) {
        panel->EditDebut()->SetText(b.from);
        panel->EditFin()->SetText(b.to);
        const std::optional<double> low = frenchNumber(b.from);
        const std::optional<double> high = frenchNumber(b.to);
        EXPECT_EQ(Selected(*panel), Kept([&](const Person &p) {
                      // This test comes before the null test because without bounds there is no
                      // condition, and people without an amount are selected too.
                      if (!low && !high)
                          return true;
                      // A null amount satisfies no SQL comparison. Read as a double it would be 0
                      // and wrongly fall between -3 and 0.
                      if (p.amount.isNull())
                          return false;
                      const double amount = p.amount.toDouble();
                      return (!low || amount >= *low) && (!high || amount <= *high);
                  }))
            << "de " << b.from.toStdString() << " à " << b.to.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Databases, NumberBetweenTest, testing::ValuesIn(TestDatabaseKinds()),
                         TestDatabaseKindName);

} // namespace
} // namespace zel::test
