#pragma once

#include <zel/platform/db/TField.h>

#include <QHash>
#include <memory>
#include <vector>

namespace zel {

// The fields of a dataset in column order, found by name whatever the letter case.
class TFields
{
public:
    int Count() const { return int(fields_.size()); }
    TField *Fields(int index) const { return fields_[size_t(index)].get(); }
    TField *operator[](int index) const { return Fields(index); }
    // Null when there is no field of that name.
    TField *FindField(const QString &name) const;
    // Raises EDatabaseError when there is no field of that name.
    TField *FieldByName(const QString &name) const;

    void Add(std::unique_ptr<TField> field);
    void Clear();

private:
    std::vector<std::unique_ptr<TField>> fields_;
    QHash<QString, int> byName_;
};

} // namespace zel
