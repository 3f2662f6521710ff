#pragma once

#include <zel/platform/db/DBEnums.h>

#include <QByteArrayView>
#include <QDateTime>
#include <QVariant>
#include <QtSql/qtsqlglobal.h>
#include <ibase.h>
#include <memory>
#include <vector>

namespace zel {

class TColumn;

// The descriptor areas of the Firebird client library, and the values that cross them: columns
// read into variants or straight into a record store's columns, parameters written from variants.
namespace FirebirdValues {

struct TFreeSqlda
{
    void operator()(XSQLDA *sqlda) const;
};
using TSqlda = std::unique_ptr<XSQLDA, TFreeSqlda>;

// An empty descriptor area for columns entries.
TSqlda NewSqlda(int columns);
// The output columns of a prepared statement; status tells whether it failed.
TSqlda DescribeColumns(isc_stmt_handle statement, ISC_STATUS *status);

// Where each entry's value and null flag land: one buffer, each value aligned. Points the entries
// of sqlda at itself, so it must live as long as they are used.
class TBuffers
{
public:
    explicit TBuffers(XSQLDA &sqlda);

private:
    std::vector<char> bytes_;
    std::vector<short> indicators_;
};

// Dates and times as the engine stores them.
QDate DateOf(ISC_DATE date);
QTime TimeOf(ISC_TIME time);
QDateTime DateTimeOf(const ISC_TIMESTAMP &stamp);
ISC_DATE IscDate(const QDate &date);
ISC_TIME IscTime(const QTime &time);
ISC_TIMESTAMP IscTimestamp(const QDateTime &dateTime);

bool IsNull(const XSQLVAR &var);
bool IsBlob(const XSQLVAR &var);
// The field type that a column reads as: ftSmallint, ftBCD for a decimal, ftMemo for a text
// blob, ftBlob for other blobs and OCTETS text, ftUnknown for the types not read here (arrays,
// types of later engines).
TFieldType FieldTypeOf(const XSQLVAR &var);
// The type of the variants that Value gives for such a column.
QMetaType MetaTypeOf(const XSQLVAR &var);
// The column's length in characters for text, else 0.
int CharacterLength(const XSQLVAR &var);
// The most decimal digits that the storage of a number column holds: its precision when it
// declares none.
int MostDigits(const XSQLVAR &var);
QString ColumnName(const XSQLVAR &var);
QString TableName(const XSQLVAR &var);

// The value of a column of a type FieldTypeOf knows, blobs aside; invalid for a null.
QVariant Value(const XSQLVAR &var);
// A NUMERIC or DECIMAL column: a whole number with a scale.
bool IsDecimal(const XSQLVAR &var);
// The value of such a column as policy asks: its exact decimal text (HighPrecision), a double,
// or its whole part, the fraction dropped. A null is a null of that type.
QVariant DecimalValue(const XSQLVAR &var, QSql::NumericalPrecisionPolicy policy);
// Appends the value of such a column to a column of its field type.
void AppendValue(TColumn &column, const XSQLVAR &var);

// The text or bytes of a blob column, read in the transaction.
QByteArray ReadBlob(isc_db_handle *database, isc_tr_handle *transaction, const XSQLVAR &var,
                    ISC_STATUS *status);

// A parameter's value set as its own type, which the engine converts to the parameter's: null,
// a number, a date or time, text or bytes. storage keeps the bytes that var points at. A blob
// parameter takes a blob written in the transaction from the text or the bytes, an array
// parameter an array written from a list. False, with the reason in status or in error, when the
// value cannot be given.
bool SetParameter(XSQLVAR &var, const QVariant &value, std::vector<char> &storage,
                  isc_db_handle *database, isc_tr_handle *transaction, ISC_STATUS *status,
                  QString &error);

} // namespace FirebirdValues
} // namespace zel
