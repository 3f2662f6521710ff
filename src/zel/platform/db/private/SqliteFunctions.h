#pragma once

#include <QSqlDatabase>

namespace zel {

// Adds to a SQLite connection the SQL functions that the criteria controls write for it:
// ZEL_UPPER(text), the text in capitals by Unicode's one-to-one mapping (SimpleUpperCase), since
// SQLite's own UPPER changes ASCII letters only. NULL gives NULL; other values are read as text.
// Raises EDatabaseError with SQLite's message when the connection refuses them.
void AddSqliteFunctions(const QSqlDatabase &connection);

} // namespace zel
