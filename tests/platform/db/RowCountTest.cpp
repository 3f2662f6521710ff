/*
 * Checks how TRowCount combines the rows a read asks for with a packet size: the larger of the two
 * counts, or all rows when either side says all.
 */
#include <zel/platform/db/TRowCount.h>

#include <gtest/gtest.h>

namespace zel::test {
namespace {

// What a read asks of a reader that reads a packet at a time.
TEST(RowCountTest, AReadInPacketsTakesAPacketAtLeastTheRowsAskedOrAll)
{
    // The result is not rounded up to whole packets: 250 rows asked in packets of 100 give 250,
    // not 300, while 5 rows asked give the full 100.
    const struct
    {
        TRowCount asked;
        TRowCount packet;
        TRowCount read;
    } cases[] = {
        {TRowCount::Packet(), TRowCount::Rows(100), TRowCount::Rows(100)},
        {TRowCount::Rows(5), TRowCount::Rows(100), TRowCount::Rows(100)},
        {TRowCount::Rows(250), TRowCount::Rows(100), TRowCount::Rows(250)},
        {TRowCount::All(), TRowCount::Rows(100), TRowCount::All()},
        {TRowCount::Packet(), TRowCount::All(), TRowCount::All()},
        {TRowCount::Rows(5), TRowCount::All(), TRowCount::All()},
    };
    for (const auto &item : cases)
        EXPECT_EQ(item.asked.InPacketsOf(item.packet), item.read)
            << item.asked.Count() << " in packets of " << item.packet.Count();
    EXPECT_EQ(TRowCount::Rows(0), TRowCount::Rows(1)) << "a read asks for one row at least";
    EXPECT_NE(TRowCount::All(), TRowCount::Packet());
}

} // namespace
} // namespace zel::test
