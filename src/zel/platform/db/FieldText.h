#pragma once

#include <zel/platform/db/DBEnums.h>

#include <QString>
#include <QVariant>

// How field values read as text to a user, and how what a user types reads back, in the program's
// locale (Qt's default locale, French under C; see ProgramLocale).
namespace zel {

class TField;

// What decides how a field's values read.
struct TFieldTextFormat
{
    TFieldType type = ftUnknown;
    // The decimals of a decimal column; 0 when it has none or they are unknown.
    int scale = 0;
    // Formats of the classic language ("#,##0.00", "0.00 €", "dd/mm/yyyy hh:nn"); empty for the
    // usual forms.
    QString displayFormat;
    QString editFormat;
};

TFieldTextFormat FieldTextFormat(const TField &field);

// The value as shown; empty for Null. By displayFormat where set (FormatFloat, FormatDateTime);
// otherwise whole numbers bare ("100780": mostly keys and counts), other numbers with the
// locale's separators ("1 911,23") and a decimal column's scale ("524,60"), dates in the locale's
// short form with the year in full ("17/09/2026"), a date and time with its hours and minutes
// unless it is midnight ("17/09/2026 14:05"), booleans as "Oui" or "Non".
QString FieldDisplayText(const QVariant &value, const TFieldTextFormat &format);

// The value as the user edits it: by editFormat where set, otherwise as shown without a
// displayFormat and without the thousands separators ("1911,23").
QString FieldEditText(const QVariant &value, const TFieldTextFormat &format);

// The value that typed text stands for; Null for empty text (or blanks, but in a text field).
// Numbers take the locale's decimal separator or a point and may group their thousands with
// blanks ("1 250,5"); dates the locale's short form, dd/mm/yyyy or yyyy-mm-dd, with a time after
// them where the field holds one ("17/09/2026 14:05"); booleans Oui, Non, O, N, Vrai, Faux, True,
// False, 1 or 0. Raises EConvertError with a French message that quotes the text ("« 12,3a »
// n'est pas un nombre valide"), for more decimals than a decimal column's scale too.
QVariant FieldValueFromText(const QString &text, const TFieldTextFormat &format);

} // namespace zel
