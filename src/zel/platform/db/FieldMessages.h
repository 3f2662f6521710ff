#pragma once

#include <QString>

namespace zel {

class TField;

// What a field says to a user who gave it a value it cannot take, in French and naming the field
// by its DisplayLabel; and what a dataset says of a field it cannot bind. One place for them, so
// that every control, parser and check words them alike.
namespace FieldMessages {

// "Le champ « Montant » doit être renseigné."
QString Required(const TField &field);
// "« Client » : 45 caractères pour 40 au plus."
QString TooLong(const TField &field, qsizetype length);
// "« Montant » : « 12,3a » n'est pas un nombre.", by the kind of value the field holds.
QString NotOfType(const TField &field, const QString &text);
// "« Montant » : « 12,345 » a plus de 2 décimales.", a refusal of a text typed for the field.
QString Refused(const TField &field, const QString &reason);
// "« Montant » ne peut pas être modifié."
QString ReadOnly(const TField &field);

// The binding of a persistent field as its dataset opens: a column missing, or of a type that
// the field's class does not hold.
QString NoColumn(const TField &field);
QString WrongColumnType(const TField &field, const QString &columnType);
// A persistent field added, removed or renamed while its dataset is open, or used without one.
QString OpenDataSet(const TField &field);
QString NoDataSet(const TField &field);

} // namespace FieldMessages

} // namespace zel
