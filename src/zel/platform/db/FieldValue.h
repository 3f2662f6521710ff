#pragma once

#include <zel/platform/db/DBEnums.h>

#include <QString>
#include <QVariant>

// Field values are variants: QVariant() is Null; otherwise the variant holds the field type's own
// value: QString, int, qlonglong, double, bool, QDate, QTime, QDateTime or QByteArray.
namespace zel {

// True for Null: an invalid variant or a variant of a type without a value.
inline bool VarIsNull(const QVariant &value)
{
    return !value.isValid() || value.isNull();
}

// The type whose values the records hold for a field of type: ftInteger for ftSmallint, ftString
// for text of every kind, ftFloat for decimals, ftDateTime for a timestamp; the type itself
// otherwise.
TFieldType BaseFieldType(TFieldType type);

// The value as the field type holds it; Null, a null text and a date that is not one are Null.
// Text converts by the rules of ValueFromText. Raises EConvertError when the value does not fit
// the type.
QVariant ConvertValue(const QVariant &value, TFieldType type);

// Reads a value as a user or a filter writes it: integers, decimals with '.' or ',', True/False,
// dates as yyyy-mm-dd or dd/mm/yyyy, times as hh:nn[:ss[.fraction]], date and time separated by
// a space or 'T' (the same rules as the dates and times that SQLite keeps as text, with one-digit
// months, days and hours allowed). Empty text is Null. Raises EConvertError for text that does not
// fit the type.
QVariant ValueFromText(const QString &text, TFieldType type);

// The value as a user reads it; empty text for Null. Dates read as dd/mm/yyyy with the user's
// date separator, floats with up to 15 significant digits.
QString TextFromValue(const QVariant &value, TFieldType type);

// The field type that holds values of this meta-type, ftUnknown when none does.
TFieldType FieldTypeOf(QMetaType type);

// The name of a field type for messages ("Integer", "Date", ...).
QString FieldTypeName(TFieldType type);

} // namespace zel
