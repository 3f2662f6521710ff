#pragma once

#include <zel/criteria/ZELCriteriaEnums.h>

namespace zel {

class TComponent;
class TIBDatabase;

// The SQL syntax for the database that database connects to, by its driver.
TZELSQLSyntax ZELSQLSyntaxOf(const TIBDatabase &database);

// Sets syntax on every criteria control that root owns, directly or through the components it
// owns: SQLSyntax where a control publishes it, the date form of a date range. A program calls it
// once it knows its database, so that no form says which database it runs on.
void ZELSetCriteriaSQLSyntax(TComponent *root, TZELSQLSyntax syntax);
void ZELSetCriteriaSQLSyntax(TComponent *root, const TIBDatabase &database);

} // namespace zel
