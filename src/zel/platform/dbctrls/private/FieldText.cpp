/*
 * Reads through AsString; a blank entry goes to Clear, so SetAsString never gets an empty text.
 */
#include <zel/platform/dbctrls/private/FieldText.h>

#include <zel/platform/db/TField.h>

namespace zel {

QString FieldText(const TField *field)
{
    return field->AsString();
}

void SetFieldText(TField *field, const QString &text)
{
    if (text.isEmpty())
        field->Clear();
    else
        field->SetAsString(text);
}

} // namespace zel
