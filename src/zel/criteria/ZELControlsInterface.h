#pragma once

#include <zel/platform/core/IInterface.h>

#include <QString>

namespace zel {

// What every criteria control offers: its condition for a SQL WHERE text, in the bare form that
// can stand first or in the conjunction form that follows another condition, and its criterion
// in words. The empty text means the control contributes nothing.
class IZELCriteria : public virtual IInterface
{
public:
    virtual QString GetSQLClause(bool AddAnd) = 0;
    virtual void AddSQLClause(QString &SQL) = 0;
    virtual QString GetCriteriaText(const QString &Suffix) = 0;

protected:
    ~IZELCriteria() = default;
};

// Adds the clause of Criteria to SQL: bare when SQL is empty, else in its conjunction form.
// Nothing of its own is added; SQL is left as it was when the control raises.
void AddClause(QString &SQL, IZELCriteria *Criteria);

} // namespace zel
