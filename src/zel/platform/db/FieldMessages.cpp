/*
 * Builds French sentences about a field and returns them, leaving the caller to raise or show
 * them. Messages for a user name the field by its DisplayLabel in guillemets, through quoted;
 * messages for the program's author go through described, which gives the component name and class
 * instead. Nothing here keeps state or changes the field.
 */
#include <zel/platform/db/FieldMessages.h>

#include <zel/platform/db/FieldValue.h>
#include <zel/platform/db/TField.h>

namespace zel::FieldMessages {

namespace {

QString quoted(const QString &text)
{
    return QStringLiteral("« %1 »").arg(text);
}

// How a field is named in the messages meant for the program's author: by its component name
// and class, and the column it reads.
QString described(const TField &field)
{
    // A field without a component name is told by its column, so the message still says which one
    // is meant.
    const QString name = field.Name().isEmpty() ? field.FieldName() : field.Name();
    return QStringLiteral("%1 (%2)").arg(name, field.ClassName());
}

// The phrase carries its article because it ends NotOfType's sentence after "n'est pas".
// BaseFieldType comes first, so an ftSmallint reads as "un nombre entier" and an ftBCD as "un
// nombre"; text and blobs take the general phrase.
QString kindOf(TFieldType type)
{
    switch (BaseFieldType(type)) {
    case ftInteger:
    case ftLargeint:
        return QStringLiteral("un nombre entier");
    case ftFloat:
        return QStringLiteral("un nombre");
    case ftBoolean:
        return QStringLiteral("une valeur Oui ou Non");
    case ftDate:
        return QStringLiteral("une date");
    case ftTime:
        return QStringLiteral("une heure");
    case ftDateTime:
        return QStringLiteral("une date et heure");
    default:
        return QStringLiteral("une valeur de ce champ");
    }
}

} // namespace

QString Required(const TField &field)
{
    return QStringLiteral("Le champ %1 doit être renseigné.").arg(quoted(field.DisplayLabel()));
}

QString TooLong(const TField &field, qsizetype length)
{
    return QStringLiteral("%1 : %2 caractères pour %3 au plus.")
        .arg(quoted(field.DisplayLabel()))
        .arg(length)
        .arg(field.Size());
}

QString NotOfType(const TField &field, const QString &text)
{
    // One arg call fills the three places in a single pass, so a "%3" typed by the user stays as
    // typed.
    return QStringLiteral("%1 : %2 n'est pas %3.")
        .arg(quoted(field.DisplayLabel()), quoted(text), kindOf(field.DataType()));
}

QString Refused(const TField &field, const QString &reason)
{
    // The full stop is added here, so reason has to come without one.
    return QStringLiteral("%1 : %2.").arg(quoted(field.DisplayLabel()), reason);
}

QString ReadOnly(const TField &field)
{
    return QStringLiteral("%1 ne peut pas être modifié.").arg(quoted(field.DisplayLabel()));
}

QString NoColumn(const TField &field)
{
    return QStringLiteral("Le champ %1 n'a pas de colonne %2 dans la requête.")
        .arg(described(field), quoted(field.FieldName()));
}

QString WrongColumnType(const TField &field, const QString &columnType)
{
    return QStringLiteral("Le champ %1 ne peut pas lire la colonne %2, de type %3.")
        .arg(described(field), quoted(field.FieldName()), columnType);
}

QString OpenDataSet(const TField &field)
{
    return QStringLiteral("Le champ %1 ne peut pas changer tant que son ensemble de données est "
                          "ouvert.")
        .arg(described(field));
}

QString NoDataSet(const TField &field)
{
    return QStringLiteral("Le champ %1 n'appartient à aucun ensemble de données.")
        .arg(described(field));
}

} // namespace zel::FieldMessages
