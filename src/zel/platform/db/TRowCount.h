#pragma once

#include <QtGlobal>
#include <algorithm>

namespace zel {

// How many of the rows not read yet a read asks for: all of them, the next packet (as many as
// the reader reads at a time), or at least a number of them.
class TRowCount
{
public:
    static constexpr TRowCount All() { return TRowCount(TKind::All, 0); }
    static constexpr TRowCount Packet() { return TRowCount(TKind::Packet, 0); }
    // At least rows rows, and at least one.
    static constexpr TRowCount Rows(qsizetype rows)
    {
        return TRowCount(TKind::Rows, std::max<qsizetype>(rows, 1));
    }

    constexpr bool IsAll() const { return kind_ == TKind::All; }
    constexpr bool IsPacket() const { return kind_ == TKind::Packet; }
    // The number of rows of Rows.
    constexpr qsizetype Count() const { return rows_; }

    // What to read from a reader that reads packet at a time (All or Rows): a packet, or at
    // least the rows asked, or everything.
    constexpr TRowCount InPacketsOf(TRowCount packet) const
    {
        if (IsAll() || packet.IsAll())
            return All();
        return IsPacket() ? packet : Rows(std::max(rows_, packet.rows_));
    }

    constexpr bool operator==(const TRowCount &other) const = default;

private:
    enum class TKind { All, Packet, Rows };
    constexpr TRowCount(TKind kind, qsizetype rows)
        : kind_(kind)
        , rows_(rows)
    {}

    TKind kind_;
    qsizetype rows_;
};

} // namespace zel
