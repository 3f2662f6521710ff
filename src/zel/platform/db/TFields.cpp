/*
 * Keeps a dataset's fields in order, with an index from case-folded name to position beside the
 * list. Changes to the list have to keep fields_, byName_ and the fields' index_ in step; owned_
 * holds just the fields that are freed with the list.
 */
#include <zel/platform/db/TFields.h>

#include <zel/platform/db/DBExceptions.h>

#include <algorithm>

namespace zel {

TField *TFields::FindField(const QString &name) const
{
    const auto found = byName_.constFind(name.toCaseFolded());
    return found == byName_.cend() ? nullptr : Fields(*found);
}

TField *TFields::FieldByName(const QString &name) const
{
    if (TField *field = FindField(name))
        return field;
    throw EDatabaseError(QStringLiteral("Field '%1' not found").arg(name));
}

void TFields::Add(std::unique_ptr<TField> field)
{
    Add(field.get());
    owned_.push_back(std::move(field));
}

void TFields::Add(TField *field)
{
    const QString key = field->FieldName().toCaseFolded();
    // The first of two equal names wins: with ID, Name, id, the key id stays at 0 and the third
    // field is not found by name.
    if (!byName_.contains(key))
        byName_.insert(key, Count());
    field->index_ = Count();
    fields_.push_back(field);
}

void TFields::Remove(TField *field)
{
    const auto found = std::find(fields_.begin(), fields_.end(), field);
    if (found == fields_.end())
        return;
    fields_.erase(found);
    field->index_ = -1;
    // Later fields have moved down one, and a duplicate hidden by the removed name can now be
    // found.
    Reindex();
}

void TFields::Clear()
{
    // Must run before owned_ is cleared, which frees the owned fields.
    for (TField *field : fields_)
        field->index_ = -1;
    // The fields made for the columns go without telling the dataset, which is dropping them.
    for (const std::unique_ptr<TField> &field : owned_)
        field->dataSet_ = nullptr;
    byName_.clear();
    fields_.clear();
    owned_.clear();
}

void TFields::Reindex()
{
    byName_.clear();
    for (int i = 0; i < Count(); ++i) {
        TField *field = fields_[size_t(i)];
        field->index_ = i;
        const QString key = field->FieldName().toCaseFolded();
        if (!byName_.contains(key))
            byName_.insert(key, i);
    }
}

} // namespace zel
