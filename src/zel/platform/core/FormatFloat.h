#pragma once

#include <QString>

namespace zel {

class TFormatSettings;

// Renders a number by a format of the classic platform's language: 0 a digit always shown, # a
// digit shown when it counts, . the place of the decimal separator, , anywhere before it groups the
// thousands, '...' and "..." literals, other characters copied ("#,##0.00", "0.00 €", "0.###").
// Up to three sections separated by ';': for positive numbers, for negative ones (shown without
// their sign) and for zero; an empty section is the first one. Literals stand before or after the
// digits, as they stand before the first placeholder or after it.
QString FormatFloat(const QString &format, double value);
QString FormatFloat(const QString &format, double value, const TFormatSettings &settings);

} // namespace zel
