#pragma once

#include <zel/platform/db/TField.h>

#include <QHash>
#include <memory>
#include <vector>

namespace zel {

// The fields of a dataset in order, found by name whatever the letter case. It owns the fields
// that a dataset made for its columns; persistent ones belong to their owner.
class TFields
{
public:
    TFields() = default;
    TFields(const TFields &) = delete;
    TFields &operator=(const TFields &) = delete;

    int Count() const { return int(fields_.size()); }
    TField *Fields(int index) const { return fields_[size_t(index)]; }
    TField *operator[](int index) const { return Fields(index); }
    // Null when there is no field of that name.
    TField *FindField(const QString &name) const;
    // Raises EDatabaseError when there is no field of that name.
    TField *FieldByName(const QString &name) const;

    // Adds a field that the list owns, or one that it does not.
    void Add(std::unique_ptr<TField> field);
    void Add(TField *field);
    void Remove(TField *field);
    void Clear();
    // Finds the fields by their names again, after one was renamed.
    void Reindex();

private:
    std::vector<TField *> fields_;
    std::vector<std::unique_ptr<TField>> owned_;
    QHash<QString, int> byName_;
};

} // namespace zel
