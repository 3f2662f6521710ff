#pragma once

#include <QString>

// Names from a description that go into SQL as identifiers, not as values.
namespace zel {

// Raises EDatabaseError, naming what the name is for, unless name is an SQL identifier: a plain one
// (a letter or _, then letters, digits, _ or $) or one in double quotes, any quote inside doubled.
void CheckIdentifier(const QString &name, const QString &what);

// The name that the database keeps for a checked identifier: a plain one in capitals, as Firebird
// folds it, a quoted one as it stands between its quotes.
QString IdentifierName(const QString &identifier);

} // namespace zel
