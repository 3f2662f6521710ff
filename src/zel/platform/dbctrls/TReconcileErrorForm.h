#pragma once

#include <zel/platform/db/DBEnums.h>

#include <QDialog>
#include <vector>

class QButtonGroup;
class QCheckBox;
class QLabel;
class QTableWidget;

namespace zel {

class EReconcileError;
class TDataSet;
class TField;

// The dialog over a record that the provider could not write: the kind of update, the error,
// each field with its new, conflicting (current in the database) and original value, the action
// to take, and two filters on the fields shown. With "Corriger" chosen, the new values typed in
// the grid are the corrections.
class TReconcileErrorForm : public QDialog
{
    Q_OBJECT

public:
    TReconcileErrorForm(TDataSet *DataSet, TUpdateKind UpdateKind, const EReconcileError &Error,
                        QWidget *parent = nullptr);

    TReconcileAction Action() const;
    // Writes the new values typed in the grid into the fields' NewValue.
    void WriteCorrections();

    void accept() override;

private:
    void ShowFields();
    bool Corrected(int row) const;

    TDataSet *dataSet_;
    TUpdateKind updateKind_;
    QTableWidget *grid_;
    QButtonGroup *actions_;
    QCheckBox *conflictsOnly_;
    QCheckBox *changedOnly_;
    QLabel *correctionError_;
    std::vector<TField *> fields_;
    std::vector<bool> conflicting_;
    std::vector<bool> changed_;
    std::vector<QString> shownNew_;
};

// Shows the dialog modally over the failed record; returns the action chosen (raAbort when the
// user cancels). With raCorrect, the corrections are written into the dataset's fields first.
// It is the dialog that HandleReconcileError shows in every program that links these controls.
TReconcileAction ShowReconcileErrorForm(TDataSet *DataSet, TUpdateKind UpdateKind,
                                        EReconcileError &ReconcileError);

} // namespace zel
