#pragma once

#include <zel/platform/db/DBEnums.h>

#include <functional>

namespace zel {

class EReconcileError;
class TDataSet;

// Asks the user what to do with a record that the provider could not write, over the failed
// record; returns the action chosen. The dialog lives with the other controls, which install it
// at start-up: the database layer only calls it.
using TReconcileErrorDialog = std::function<TReconcileAction(
    TDataSet *DataSet, TUpdateKind UpdateKind, EReconcileError &ReconcileError)>;

// Replaces the dialog that HandleReconcileError shows.
void SetReconcileErrorDialog(TReconcileErrorDialog dialog);

// Shows the dialog installed; raAbort, which keeps every change to apply again, when a program
// has none (it links no controls).
TReconcileAction HandleReconcileError(TDataSet *DataSet, TUpdateKind UpdateKind,
                                      EReconcileError &ReconcileError);

} // namespace zel
