/*
 * Keeps a command's parameters in step with its SQL text and copies values between lists by name.
 * Names are matched without regard to letter case, by a linear scan that returns the first match.
 */
#include <zel/platform/db/TParams.h>

#include <zel/platform/db/DBExceptions.h>
#include <zel/platform/db/private/SQLText.h>

#include <QHash>

namespace zel {

TParams::TParams(QObject *parent)
    : TCollection(TParam::staticMetaObject, parent)
{}

TParam *TParams::Items(int index) const
{
    return static_cast<TParam *>(TCollection::Items(index));
}

TParam *TParams::AddParam(const QString &name)
{
    auto *param = static_cast<TParam *>(Add());
    param->SetName(name);
    return param;
}

TParam *TParams::FindParam(const QString &name) const
{
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->Name().compare(name, Qt::CaseInsensitive) == 0)
            return Items(i);
    return nullptr;
}

TParam *TParams::ParamByName(const QString &name) const
{
    if (TParam *param = FindParam(name))
        return param;
    throw EDatabaseError(QStringLiteral("Parameter '%1' not found").arg(name));
}

void TParams::UpdateFromSQL(const QString &sql)
{
    struct TKept
    {
        TFieldType dataType;
        QVariant value;
    };
    // Types and values are copied out because Clear removes the items that hold them. The
    // case-folded key lets :ID take over what :id held.
    QHash<QString, TKept> kept;
    for (int i = 0; i < Count(); ++i)
        kept.insert(Items(i)->Name().toCaseFolded(), {Items(i)->DataType(), Items(i)->Value()});
    Clear();
    for (const QString &name : SQLParamNames(sql)) {
        TParam *param = AddParam(name);
        if (const auto found = kept.constFind(name.toCaseFolded()); found != kept.cend()) {
            // The new parameter is still null, so the type goes in first and SetValue then
            // converts to it; a null value thus keeps its type.
            param->SetDataType(found->dataType);
            param->SetValue(found->value);
        }
    }
}

void TParams::AssignValues(const TParams &source)
{
    // Parameters without a namesake in source keep their type and value, and extra ones in source
    // are ignored.
    for (int i = 0; i < Count(); ++i)
        if (TParam *from = source.FindParam(Items(i)->Name())) {
            Items(i)->SetDataType(from->DataType());
            Items(i)->SetValue(from->Value());
        }
}

} // namespace zel
