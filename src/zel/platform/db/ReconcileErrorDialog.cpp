/*
 * Holds one process-wide dialog callback that a program can install, and routes reconcile errors
 * to it.
 */
#include <zel/platform/db/ReconcileErrorDialog.h>

namespace zel {

namespace {

TReconcileErrorDialog &installed()
{
    // Built on first use, so it exists even for a call made during static initialisation.
    static TReconcileErrorDialog dialog;
    return dialog;
}

} // namespace

void SetReconcileErrorDialog(TReconcileErrorDialog dialog)
{
    installed() = std::move(dialog);
}

TReconcileAction HandleReconcileError(TDataSet *DataSet, TUpdateKind UpdateKind,
                                      EReconcileError &ReconcileError)
{
    const TReconcileErrorDialog &dialog = installed();
    return dialog ? dialog(DataSet, UpdateKind, ReconcileError) : raAbort;
}

} // namespace zel
