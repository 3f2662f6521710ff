/*
 * Turns field values into the text a user sees or edits, and typed text back into values.
 * FieldTextFormat first reduces a field to its base type, scale and patterns; the display and edit
 * functions then share text, differing in the pattern and in whether thousands are separated.
 * Reading goes the other way: FieldValueFromText trims, picks a reader by type, and the reader
 * returns a value of that type or ends in refuse, which throws a French EConvertError. Dates and
 * times fall back on the rules of ValueFromText.
 */
#include <zel/platform/db/FieldText.h>

#include <zel/platform/db/FieldValue.h>
#include <zel/platform/db/TField.h>

#include <zel/platform/core/DateTime.h>
#include <zel/platform/core/Exceptions.h>
#include <zel/platform/core/FormatFloat.h>
#include <zel/platform/core/TFormatSettings.h>
#include <zel/platform/core/TypedNumber.h>

#include <QLocale>
#include <cmath>

namespace zel {

namespace {

// The message quotes the text and goes on with what, so what is a predicate such as "n'est pas une
// date valide". Being noreturn, it lets callers use a parsed result right after the check.
[[noreturn]] void refuse(const QString &text, const QString &what)
{
    throw EConvertError(QStringLiteral("« %1 » %2").arg(text, what));
}

QString timeText(const QTime &time, const QLocale &locale)
{
    // The short format usually has no seconds; they are added when they are not zero, so 14:05:30
    // does not read as 14:05. "HH:mm" then becomes "HH:mm:ss".
    QString format = locale.timeFormat(QLocale::ShortFormat);
    if (time.second() != 0 && !format.contains(QLatin1StringView("ss")))
        format.replace(QLatin1StringView("mm"), QLatin1StringView("mm:ss"));
    return locale.toString(time, format);
}

QString dateTimeText(const QDateTime &dateTime, const QLocale &locale)
{
    QString text = locale.toString(dateTime.date(), FullYearDateFormat(locale));
    if (dateTime.time() != QTime(0, 0))
        text += u' ' + timeText(dateTime.time(), locale);
    return text;
}

// The locale is taken by value because its number options are changed here for this one text.
QString numberText(double value, int scale, QLocale locale, bool grouped)
{
    if (!grouped)
        locale.setNumberOptions(locale.numberOptions() | QLocale::OmitGroupSeparator);
    // A known scale gives fixed decimals, 524.6 with scale 2 reading "524,60"; without one, the
    // shortest digits that read back as the same double are used.
    QString text = scale > 0 ? locale.toString(value, 'f', scale)
                             : locale.toString(value, 'g', QLocale::FloatingPointShortest);
    if (grouped)
        text.replace(locale.groupSeparator(), DisplayedGroupSeparator(locale));
    return text;
}

TDateTime timeValue(const QTime &time)
{
    return EncodeTime(time.hour(), time.minute(), time.second(), time.msec());
}

// pattern: the classic format asked for, empty for the usual form; grouped: the thousands
// separated in the usual form. The locale is asked for only where it counts: a grid asks for the
// text of every cell it paints.
QString text(const QVariant &value, const TFieldTextFormat &format, const QString &pattern,
             bool grouped)
{
    // Null has to leave before the switch: converted, it would read as 0 or "Non".
    if (VarIsNull(value))
        return {};
    switch (format.type) {
    case ftInteger:
    case ftLargeint:
        // QString::number ignores the locale, so a key stays "100780" whatever grouped says.
        return pattern.isEmpty() ? QString::number(value.toLongLong())
                                 : FormatFloat(pattern, value.toDouble());
    case ftFloat:
        return pattern.isEmpty() ? numberText(value.toDouble(), format.scale, QLocale(), grouped)
                                 : FormatFloat(pattern, value.toDouble());
    case ftBoolean:
        return value.toBool() ? QStringLiteral("Oui") : QStringLiteral("Non");
    case ftDate:
        if (pattern.isEmpty()) {
            const QLocale locale;
            return locale.toString(value.toDate(), FullYearDateFormat(locale));
        }
        return FormatDateTime(pattern, FromQDate(value.toDate()));
    case ftTime:
        return pattern.isEmpty() ? timeText(value.toTime(), QLocale())
                                 : FormatDateTime(pattern, timeValue(value.toTime()));
    case ftDateTime:
        return pattern.isEmpty() ? dateTimeText(value.toDateTime(), QLocale())
                                 : FormatDateTime(pattern, FromQDateTime(value.toDateTime()));
    // Text and blobs ignore the pattern. The types that BaseFieldType reduces would land here too,
    // so format.type must already be a base type, as FieldTextFormat makes it.
    default:
        return TextFromValue(value, format.type);
    }
}

TTypedNumber typedNumber(const QString &text, const QLocale &locale, const QString &what)
{
    const auto number = ParseTypedNumber(text, locale.decimalPoint(), locale.groupSeparator());
    if (!number)
        refuse(text, what);
    return *number;
}

QVariant wholeFromText(const QString &text, TFieldType type, const QLocale &locale)
{
    const QString notWhole = QStringLiteral("n'est pas un nombre entier valide");
    const TTypedNumber number = typedNumber(text, locale, notWhole);
    // Decimals are accepted when they are all zeros: "12,00" gives 12, while "12,5" is refused
    // rather than rounded. A text without digits before the separator is refused as well.
    if (number.whole.isEmpty() || number.fraction.count(u'0') != number.fraction.size())
        refuse(text, notWhole);
    bool ok = false;
    // ok turns false when the digits exceed a qlonglong. The sign is applied afterwards, then
    // ftInteger gets its narrower range: 3000000000 passes for ftLargeint and is refused for
    // ftInteger.
    const qlonglong magnitude = number.whole.toLongLong(&ok);
    const qlonglong value = number.negative ? -magnitude : magnitude;
    if (!ok || (type == ftInteger && (value < INT_MIN || value > INT_MAX)))
        refuse(text, QStringLiteral("dépasse les limites d'un nombre entier"));
    return type == ftInteger ? QVariant(int(value)) : QVariant(value);
}

QVariant floatFromText(const QString &text, int scale, const QLocale &locale)
{
    const QString notNumber = QStringLiteral("n'est pas un nombre valide");
    const TTypedNumber number = typedNumber(text, locale, notNumber);
    // Trailing zeros do not count against the scale: with scale 2, "12,500" is cut to one decimal
    // and passes, while "12,345" is refused. A scale of 0 sets no limit.
    QString fraction = number.fraction;
    while (fraction.endsWith(u'0'))
        fraction.chop(1);
    if (scale > 0 && fraction.size() > scale)
        refuse(text, QStringLiteral("a plus de %1 décimale%2")
                         .arg(scale)
                         .arg(scale > 1 ? QStringLiteral("s") : QString()));
    bool ok = false;
    const double value =
        (QString(number.negative ? QStringLiteral("-") : QString()) +
         (number.whole.isEmpty() ? QStringLiteral("0") : number.whole) + u'.' + number.fraction)
            .toDouble(&ok);
    if (!ok || !std::isfinite(value))
        refuse(text, notNumber);
    return value;
}

QVariant booleanFromText(const QString &text)
{
    for (const char *yes : {"oui", "o", "vrai", "true", "1"})
        if (text.compare(QLatin1StringView(yes), Qt::CaseInsensitive) == 0)
            return true;
    for (const char *no : {"non", "n", "faux", "false", "0"})
        if (text.compare(QLatin1StringView(no), Qt::CaseInsensitive) == 0)
            return false;
    refuse(text, QStringLiteral("n'est ni Oui ni Non"));
}

// The forms every French user types (dd/mm/yyyy, yyyy-mm-dd, hh:mm[:ss]) are the shared rules of
// ValueFromText; Null when the text is not of them.
QVariant sharedForm(const QString &text, TFieldType type)
{
    // The exception becomes Null so that the caller can refuse in French, in place of the English
    // message of ValueFromText. Callers pass text that is not empty, so Null cannot be mistaken
    // for an empty value.
    try {
        return ValueFromText(text, type);
    } catch (const EConvertError &) {
        return {};
    }
}

// The locale's own form first: a month before the day ("9/17/2026") is what it says.
QVariant dateFromText(const QString &text, TFieldType type, const QLocale &locale)
{
    // Three attempts in order: the locale's date, its date with a time for ftDateTime, then the
    // shared forms. A time typed for an ftDate skips the second attempt, and ValueFromText refuses
    // it unless it is midnight.
    const QString dateFormat = FullYearDateFormat(locale);
    QVariant value;
    if (const QDate date = locale.toDate(text, dateFormat); date.isValid())
        value = type == ftDate ? QVariant(date) : QVariant(QDateTime(date, QTime(0, 0)));
    else if (const QDateTime dateTime = locale.toDateTime(
                 text, dateFormat + u' ' + locale.timeFormat(QLocale::ShortFormat));
             type == ftDateTime && dateTime.isValid())
        value = dateTime;
    else
        value = sharedForm(text, type);
    if (VarIsNull(value))
        refuse(text, QStringLiteral("n'est pas une date valide"));
    return value;
}

} // namespace

TFieldTextFormat FieldTextFormat(const TField &field)
{
    // The euro pattern is for display alone; EditFormat is passed on untouched, so editing does
    // not start from a text with a currency sign.
    QString display = field.DisplayFormat();
    // A currency shows in euros with its cents, as a French user's money does.
    if (display.isEmpty() && field.IsCurrency())
        display = QStringLiteral("#,##0.00 €");
    return {BaseFieldType(field.DataType()), field.Def().Scale(), display, field.EditFormat()};
}

QString FieldDisplayText(const QVariant &value, const TFieldTextFormat &format)
{
    return text(value, format, format.displayFormat, true);
}

QString FieldEditText(const QVariant &value, const TFieldTextFormat &format)
{
    return text(value, format, format.editFormat, false);
}

QVariant FieldValueFromText(const QString &text, const TFieldTextFormat &format)
{
    const QString typed = text.trimmed();
    // Blanks alone are a value in a text field and Null elsewhere; empty text is Null for all
    // types.
    if (typed.isEmpty() && (format.type != ftString || text.isEmpty()))
        return {};
    const QLocale locale;
    switch (format.type) {
    case ftInteger:
    case ftLargeint:
        return wholeFromText(typed, format.type, locale);
    case ftFloat:
        return floatFromText(typed, format.scale, locale);
    case ftBoolean:
        return booleanFromText(typed);
    case ftDate:
    case ftDateTime:
        return dateFromText(typed, format.type, locale);
    case ftTime:
        if (const QVariant time = sharedForm(typed, ftTime); !VarIsNull(time))
            return time;
        refuse(typed, QStringLiteral("n'est pas une heure valide"));
    default:
        // Text is passed on untrimmed, so the blanks around it are kept.
        return ValueFromText(text, format.type);
    }
}

} // namespace zel
