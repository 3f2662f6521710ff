/*
 * Turns dataset events into calls of optional hooks. When the name, active state or layout
 * changes, the field is looked up again before OnDataChange runs, so the hook sees the new one.
 */
#include <zel/platform/dbctrls/TFieldDataLink.h>

#include <zel/platform/db/TDataSet.h>

namespace zel {

void TFieldDataLink::SetFieldName(const QString &fieldName)
{
    fieldName_ = fieldName;
    UpdateField();
    DataChange();
}

void TFieldDataLink::UpdateField()
{
    field_ = Active() && !fieldName_.isEmpty() ? DataSet()->FindField(fieldName_) : nullptr;
}

void TFieldDataLink::ActiveChanged()
{
    UpdateField();
    DataChange();
}

void TFieldDataLink::LayoutChanged()
{
    UpdateField();
    DataChange();
}

void TFieldDataLink::EditingChanged()
{
    if (OnEditingChange)
        OnEditingChange();
    // Cancelling an edit can change the value shown, so the data hook follows.
    DataChange();
}

void TFieldDataLink::UpdateData()
{
    if (OnUpdateData)
        OnUpdateData();
}

void TFieldDataLink::DataChange()
{
    if (OnDataChange)
        OnDataChange();
}

} // namespace zel
