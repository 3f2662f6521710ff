/*
 * Writes a date as quoted SQL text; the dashes in both patterns are literal, independent of the
 * format settings.
 */
#include <zel/criteria/ZELSQLDateFormat.h>

namespace zel {

QString ZELSQLDate(TDateTime value, TZELSQLDateFormat format)
{
    QString text = FormatDateTime(
        format == sdfISO ? QStringLiteral("yyyy-mm-dd") : QStringLiteral("mm-dd-yyyy"), value);
    return u'\'' + text.replace(u'\'', QStringLiteral("''")) + u'\'';
}

} // namespace zel
