/*
 * Takes currency literals from text through to a live component. Each one is set into a small
 * TVecMisc object text, converted to binary by toBinary(), read with ReadComponent and compared
 * with the property.
 */
#include "VectorClasses.h"

#include <zel/platform/core/ObjectTextToBinary.h>
#include <zel/platform/core/TMemoryStream.h>

#include <gtest/gtest.h>
#include <memory>

using namespace zel;
using namespace zel::test;

namespace {

QByteArray toBinary(const QByteArray &text)
{
    TMemoryStream input(text);
    TMemoryStream output;
    ObjectTextToBinary(input, output);
    return output.Bytes();
}

} // namespace

// The text holds a currency as its value times 10000.
TEST(TextFormCurrency, ReachesAPropertyAsItsValue)
{
    // ReadComponent needs the class TVecMisc, while the conversion works from names alone.
    RegisterVectorClasses();
    struct Case
    {
        const char *text;
        double value;
    };
    // 12345c becomes 12345 / 10000 = 1.2345. The last case is the largest 64-bit integer.
    const Case cases[] = {{"0c", 0},       {"1c", 0.0001},
                          {"10000c", 1},   {"12345c", 1.2345},
                          {"-10000c", -1}, {"9223372036854775807c", 922337203685477.5807}};
    for (const Case &c : cases) {
        TMemoryStream binary(
            toBinary(QByteArray("object M: TVecMisc\n  CurrencyProp = ") + c.text + "\nend\n"));
        std::unique_ptr<TComponent> root(binary.ReadComponent(nullptr));
        auto *misc = qobject_cast<TVecMisc *>(root.get());
        ASSERT_TRUE(misc) << c.text;
        // Values such as 0.0001 have no exact double, so the comparison allows for rounding in the
        // last places.
        EXPECT_DOUBLE_EQ(misc->CurrencyProp, c.value) << c.text;
    }
}
