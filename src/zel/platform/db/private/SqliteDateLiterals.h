#pragma once

#include <QString>

namespace zel {

// SQLite keeps dates as yyyy-mm-dd text and compares them as text, so a range condition written
// with the InterBase literal form 'mm-dd-yyyy' (DT >= '07-01-2024') silently finds the wrong rows.
// Raises EDatabaseError, naming the literal and the form SQLite needs, when sql orders a value
// against such a literal (<, <=, >, >=, BETWEEN); other texts pass unchanged.
void RefuseSqliteDateLiterals(const QString &sql);

} // namespace zel
