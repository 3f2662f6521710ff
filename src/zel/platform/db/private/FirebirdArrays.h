#pragma once

#include <QString>
#include <QVariant>
#include <ibase.h>

// Array columns, read and written whole: a QVariantList with one level of lists for each
// dimension past the first, elements in the order of their subscripts.
namespace zel::FirebirdArrays {

// The array of column var (fetched), read in the transaction. False, with the reason in status
// or in error, when it cannot be read.
bool Read(isc_db_handle *database, isc_tr_handle *transaction, const XSQLVAR &var, QVariant &value,
          ISC_STATUS *status, QString &error);

// Writes value, a list (nested or not) holding every element of the array that parameter var
// stands for, as a new array whose id lands in id.
bool Write(isc_db_handle *database, isc_tr_handle *transaction, const XSQLVAR &var,
           const QVariantList &value, ISC_QUAD &id, ISC_STATUS *status, QString &error);

} // namespace zel::FirebirdArrays
