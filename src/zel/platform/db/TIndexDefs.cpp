/*
 * Keeps index definitions in a collection created with TIndexDef as its item class, which is what
 * makes the static_casts here valid.
 */
#include <zel/platform/db/TIndexDefs.h>

namespace zel {

TIndexDefs::TIndexDefs(QObject *parent)
    : TCollection(TIndexDef::staticMetaObject, parent)
{}

TIndexDef *TIndexDefs::Items(int index) const
{
    return static_cast<TIndexDef *>(TCollection::Items(index));
}

TIndexDef *TIndexDefs::AddIndexDef()
{
    return static_cast<TIndexDef *>(TCollection::Add());
}

void TIndexDefs::Add(const QString &name, const QString &fields, TIndexOptions options)
{
    TIndexDef *def = AddIndexDef();
    def->SetName(name);
    def->SetFields(fields);
    def->SetOptions(options);
}

TIndexDef *TIndexDefs::Find(const QString &name) const
{
    // Scans from index 0, so of two names that differ only in case the lower index wins.
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->Name().compare(name, Qt::CaseInsensitive) == 0)
            return Items(i);
    return nullptr;
}

} // namespace zel
