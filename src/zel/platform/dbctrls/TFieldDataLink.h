#pragma once

#include <zel/platform/db/TDataLink.h>

#include <QString>
#include <functional>

namespace zel {

class TField;

// The link of a control that shows one field: it finds the field by name each time the dataset
// opens, and calls OnDataChange whenever what the control shows may have changed (another record,
// another value, the dataset opened or closed), OnEditingChange when editing starts or ends and
// OnUpdateData when the record is about to be posted.
class TFieldDataLink : public TDataLink
{
public:
    const QString &FieldName() const { return fieldName_; }
    void SetFieldName(const QString &fieldName);
    // The field named FieldName in the open dataset; null when there is none.
    TField *Field() const { return field_; }

    std::function<void()> OnDataChange;
    std::function<void()> OnEditingChange;
    std::function<void()> OnUpdateData;

protected:
    void ActiveChanged() override;
    void LayoutChanged() override;
    void DataSetChanged() override { DataChange(); }
    void DataSetScrolled() override { DataChange(); }
    void RecordChanged() override { DataChange(); }
    void EditingChanged() override;
    void UpdateData() override;

private:
    void UpdateField();
    void DataChange();

    QString fieldName_;
    TField *field_ = nullptr;
};

} // namespace zel
