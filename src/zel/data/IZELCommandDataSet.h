#pragma once

#include <zel/platform/core/IInterface.h>

#include <QString>
#include <QVariant>

namespace zel {

class TZELClientDataSet;

// What a command dataset offers its callers: complete SQL texts run as commands, opened as
// queries or read for their first value, inside the transaction bracket of the dataset. The texts
// are passed on as they are; nothing is added to them.
class IZELCommandDataSet : public virtual IInterface
{
public:
    virtual void ExecuteSQL(const QString &SQL) = 0;
    virtual void OpenSQL(const QString &SQL) = 0;
    virtual void SetText(const QString &Text) = 0;
    virtual QString GetText() const = 0;
    // Null when the query yields no record, else the first field of its first record.
    virtual QVariant GetSQLValue(const QString &SQL) = 0;
    virtual TZELClientDataSet *GetDataSet() = 0;
    // Closes the dataset and drops its filter and its index definitions.
    virtual void ResetView() = 0;

protected:
    ~IZELCommandDataSet() = default;
};

} // namespace zel
