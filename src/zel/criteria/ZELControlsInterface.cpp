/*
 * The controls' AddSQLClause methods pass themselves here and are called back through
 * GetSQLClause.
 */
#include <zel/criteria/ZELControlsInterface.h>

namespace zel {

void AddClause(QString &SQL, IZELCriteria *Criteria)
{
    TInterfaceReference hold(Criteria);
    if (SQL.isEmpty())
        SQL = Criteria->GetSQLClause(false);
    else
        SQL += Criteria->GetSQLClause(true);
}

} // namespace zel
