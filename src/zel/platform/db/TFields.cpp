/*
 * Owns the fields in column order and maps each case-folded name to a position, so a lookup by
 * name needs no scan.
 */
#include <zel/platform/db/TFields.h>

#include <zel/platform/db/DBExceptions.h>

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
    const QString key = field->FieldName().toCaseFolded();
    // With duplicate names the first column keeps the name; later ones are reached by index only.
    if (!byName_.contains(key))
        byName_.insert(key, Count());
    fields_.push_back(std::move(field));
}

void TFields::Clear()
{
    byName_.clear();
    fields_.clear();
}

} // namespace zel
