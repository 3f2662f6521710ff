#pragma once

#include <QString>
#include <optional>

namespace zel {

// A number as a user types it: a sign, the whole part in one run of digits or in groups of three
// separated by blanks (the space, the no-break spaces) or the thousand separator, then the decimal
// separator or a point, then the decimals: "-1 250,50", "12.5", ",5".
struct TTypedNumber
{
    bool negative = false;
    // The digits before the separator, without the group separators; empty in ",5".
    QString whole;
    QString fraction;
};

// Nothing for a text that is not such a number, an empty one included. Blanks around the number
// are allowed. A point is not a decimal separator where it separates the thousands.
std::optional<TTypedNumber> ParseTypedNumber(const QString &text, const QString &decimalSeparator,
                                             const QString &thousandSeparator);

// digits (without a sign) with separator between the groups of three from the right: "1 250".
QString GroupThousands(QString digits, const QString &separator);

} // namespace zel
