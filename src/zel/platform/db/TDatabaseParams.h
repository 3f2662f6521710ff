#pragma once

#include <zel/platform/core/TStringList.h>

namespace zel {

// The name=value settings of a database connection. The password line is kept in memory only:
// a stored description (a form file, a component list) would hold it in the clear for anyone who
// reads the file, so the program supplies it at run time.
class TDatabaseParams : public TStringList
{
    Q_OBJECT

public:
    using TStringList::TStringList;

    // The value of the first line named name (in any letter case); empty when none.
    QString Value(const QString &name) const;

protected:
    bool StoresLine(int index) const override;
};

} // namespace zel
