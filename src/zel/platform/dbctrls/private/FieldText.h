#pragma once

#include <QString>

namespace zel {

class TField;

// A field's value as the data controls show and compare it, and the text they write: an empty text
// writes Null.
QString FieldText(const TField *field);
void SetFieldText(TField *field, const QString &text);

} // namespace zel
