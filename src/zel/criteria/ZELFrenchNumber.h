#pragma once

#include <QString>
#include <optional>

namespace zel {

// A number typed the French way: a comma (or a point) before the decimals, blanks between the
// groups of thousands ("12,5", "1 250,00", "-3").
class TZELFrenchNumber
{
public:
    // The most digits a number holds, its decimals included: SQL reads them exactly.
    static constexpr int MaxDigits = 18;
    static constexpr int MaxDecimals = 9;

    // typed read with at most decimals decimals; nothing for an empty text or one of blanks.
    // Raises EConvertError with a French message naming name when typed is not such a number.
    static std::optional<TZELFrenchNumber> Parse(const QString &typed, int decimals,
                                                 const QString &name);

    // As SQL reads it, with its decimals: "1250.00".
    QString SQL() const;
    // As people read it: "1 250,00", with a no-break space between the groups.
    QString Display() const;

    friend auto operator<=>(const TZELFrenchNumber &a, const TZELFrenchNumber &b)
    {
        return a.scaled_ <=> b.scaled_;
    }
    friend bool operator==(const TZELFrenchNumber &a, const TZELFrenchNumber &b) = default;

private:
    TZELFrenchNumber(qint64 scaled, int decimals)
        : scaled_(scaled)
        , decimals_(decimals)
    {}

    // The number times ten to the power decimals_.
    qint64 scaled_;
    int decimals_;
};

} // namespace zel
