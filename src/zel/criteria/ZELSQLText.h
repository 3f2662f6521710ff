#pragma once

#include <zel/criteria/ZELCriteriaEnums.h>

#include <QString>

namespace zel {

// text as a SQL string for syntax: quoted, each quote doubled. A NUL character, which no engine
// reads inside a quoted string, is joined in as the engine's function for it; PostgreSQL's text
// cannot hold one, so there such a text is NULL, which no condition matches.
QString ZELSQLString(const QString &text, TZELSQLSyntax syntax);

// The SQL of field in capitals, by the same one-to-one mapping as SimpleUpperCase: Firebird's
// UPPER, or on SQLite the ZEL_UPPER that the database layer adds to its connections.
QString ZELSQLUpper(const QString &field, TZELSQLSyntax syntax);

// True when text is a number that SQL reads as it stands: an optional minus, digits, an optional
// point and digits, an optional exponent.
bool IsZELSQLNumber(const QString &text);

} // namespace zel
