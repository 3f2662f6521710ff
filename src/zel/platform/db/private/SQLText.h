#pragma once

#include <QString>
#include <QStringList>

// Reading SQL text written by the developer: its parameters and the table it reads.
namespace zel {

// A statement with each ":name" parameter replaced by a positional '?', and the names in the
// order of their places (a name used twice appears twice). Text in quotes and comments is left
// alone, and so is "::".
struct TPositionalSQL
{
    QString Text;
    QStringList Names;
};
TPositionalSQL ToPositionalSQL(const QString &sql);

// A statement with positional '?' parameters written with numbered ones ($1, $2, ...), as
// PostgreSQL takes them; quotes and comments are left alone.
QString ToNumberedSQL(const QString &positional);

// The statement with each comment replaced by a space, for a driver that would take a ":name" in
// a comment for a parameter.
QString WithoutComments(const QString &sql);

// The first word of a statement, comments skipped, in capitals: "UPDATE", "CREATE"; empty when
// the statement does not start with a word.
QString LeadingKeyword(const QString &sql);

// The parameter names of a statement, each once, in order of first use.
QStringList SQLParamNames(const QString &sql);

// The first table after the FROM of the outermost SELECT, as written (quotes kept); empty when
// there is none.
QString TableNameFromSQL(const QString &sql);

} // namespace zel
