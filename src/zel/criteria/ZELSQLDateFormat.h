#pragma once

#include <zel/platform/core/DateTime.h>

#include <QString>

namespace zel {

// How a criteria control writes a date into SQL. Firebird reads the InterBase form 'mm-dd-yyyy'.
// SQLite keeps its dates as yyyy-mm-dd text and orders them as text, so a range written for it
// needs the ISO form 'yyyy-mm-dd', whose text order is the order of the dates.
enum TZELSQLDateFormat { sdfInterBase, sdfISO };

// value as a quoted SQL date literal in format; the time of day is left out.
QString ZELSQLDate(TDateTime value, TZELSQLDateFormat format);

} // namespace zel
