#pragma once

#include <zel/platform/db/private/TRecordCursor.h>

#include <memory>

class QSqlQuery;

namespace zel {

// Reads the rows of a SELECT that the Firebird driver has prepared and run, through the
// statement handle of the query, straight into the columns: no variant per value. The driver
// keeps the statement, its parameters and its transaction; only the fetching is done here.
class FirebirdReader
{
public:
    // The rows of query, an executed SELECT on a Firebird connection that has not been read yet;
    // the cursor takes the query over. Null when it is not one (an EXECUTE PROCEDURE's single row
    // among others), or when a column has a type read value by value (blobs, arrays, bytes of
    // OCTETS text): then the query is left as it was. Reading raises EConnectionLost when the
    // server no longer answers, else EDatabaseError.
    static TRecordCursorPtr Open(QSqlQuery &query);
    // The columns of such a query, of whatever type, for reading it value by value; empty when it
    // is not one or a column has a type that no field holds.
    static std::vector<TFieldDef> FieldDefs(const QSqlQuery &query);
};

} // namespace zel
