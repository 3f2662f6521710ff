/*
 * Asks the user what to do with a record whose update failed, and returns the chosen action. The
 * constructor fills a grid with the new, current and old value of each field, beside the actions
 * that suit the kind of update. Accepting first checks the typed corrections without writing them;
 * ShowReconcileErrorForm then reads the action and has WriteCorrections store them. Grid rows,
 * fields_, changed_, conflicting_ and shownNew_ share one index, so rows must not be sorted, added
 * or removed on their own.
 */
#include <zel/platform/dbctrls/TReconcileErrorForm.h>

#include <zel/platform/db/DBExceptions.h>
#include <zel/platform/db/FieldValue.h>
#include <zel/platform/db/ReconcileErrorDialog.h>
#include <zel/platform/db/TDataSet.h>

#include <zel/platform/core/Exceptions.h>

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace zel {

namespace {
// Runs during static initialisation and installs the form as the dialog function; the comma
// expression only supplies a value for the constant.
[[maybe_unused]] const bool installed = (SetReconcileErrorDialog(&ShowReconcileErrorForm), true);
} // namespace

namespace {

// The values are the grid's column numbers, so their order must match the header labels set in the
// constructor.
enum TColumnIndex { colField, colNew, colConflict, colOriginal };

QString updateKindText(TUpdateKind kind)
{
    switch (kind) {
    case ukModify:
        return QStringLiteral("Modification");
    case ukInsert:
        return QStringLiteral("Insertion");
    case ukDelete:
        return QStringLiteral("Suppression");
    }
    return {};
}

// The mark for Null is also what accept and WriteCorrections recognise when reading a cell back,
// so the three must use the same text.
QString valueText(const QVariant &value, TFieldType type)
{
    return VarIsNull(value) ? QStringLiteral("<Nulle>") : TextFromValue(value, type);
}

QTableWidgetItem *readOnlyItem(const QString &text)
{
    auto *item = new QTableWidgetItem(text);
    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    return item;
}

struct TActionChoice
{
    TReconcileAction action;
    const char *text;
};

// The actions that make sense for the kind of update: an insert has no database record to merge
// with or refresh from.
std::vector<TActionChoice> choicesFor(TUpdateKind kind)
{
    // raSkip is offered for each kind, which the constructor relies on when it checks that button.
    // An insert gets raSkip, raCancel and raCorrect; a delete gets raSkip, raCancel, raRefresh and
    // raMerge; a modification gets all five.
    std::vector<TActionChoice> choices{{raSkip, "Ignorer"}, {raCancel, "Annuler la modification"}};
    if (kind != ukDelete)
        choices.push_back({raCorrect, "Corriger"});
    if (kind != ukInsert) {
        choices.push_back({raRefresh, "Rafraîchir"});
        choices.push_back({raMerge, "Fusionner"});
    }
    return choices;
}

// The names serve as object names of the radio buttons. raAbort has no button: it is the result of
// leaving the dialog without accepting.
const char *actionName(TReconcileAction action)
{
    switch (action) {
    case raSkip:
        return "raSkip";
    case raAbort:
        return "raAbort";
    case raMerge:
        return "raMerge";
    case raCorrect:
        return "raCorrect";
    case raCancel:
        return "raCancel";
    case raRefresh:
        return "raRefresh";
    }
    return "";
}

} // namespace

TReconcileErrorForm::TReconcileErrorForm(TDataSet *DataSet, TUpdateKind UpdateKind,
                                         const EReconcileError &Error, QWidget *parent)
    : QDialog(parent)
    , dataSet_(DataSet)
    , updateKind_(UpdateKind)
{
    setWindowTitle(QStringLiteral("Erreur de mise à jour"));
    setObjectName(QStringLiteral("ReconcileErrorForm"));

    auto *header = new QGridLayout;
    header->addWidget(new QLabel(QStringLiteral("Type de mise à jour :")), 0, 0);
    auto *kind = new QLabel(updateKindText(UpdateKind));
    kind->setObjectName(QStringLiteral("UpdateType"));
    header->addWidget(kind, 0, 1);
    header->addWidget(new QLabel(QStringLiteral("Message d'erreur :")), 1, 0, Qt::AlignTop);
    auto *message = new QPlainTextEdit(Error.Message());
    message->setObjectName(QStringLiteral("ErrorMessage"));
    message->setReadOnly(true);
    message->setMaximumHeight(60);
    header->addWidget(message, 1, 1);

    grid_ = new QTableWidget(0, 4);
    grid_->setObjectName(QStringLiteral("FieldGrid"));
    grid_->setHorizontalHeaderLabels({QStringLiteral("Champ"), QStringLiteral("Valeur modifiée"),
                                      QStringLiteral("Valeur en conflit"),
                                      QStringLiteral("Valeur d'origine")});
    grid_->verticalHeader()->hide();
    grid_->horizontalHeader()->setStretchLastSection(true);

    auto *group = new QGroupBox(QStringLiteral(" Action de conciliation "));
    group->setObjectName(QStringLiteral("ActionGroup"));
    auto *groupLayout = new QVBoxLayout(group);
    actions_ = new QButtonGroup(this);
    for (const TActionChoice &choice : choicesFor(UpdateKind)) {
        auto *button = new QRadioButton(QString::fromUtf8(choice.text));
        button->setObjectName(QLatin1String(actionName(choice.action)));
        // The action's number is the button's id, from which Action turns the checked button back
        // into an action.
        actions_->addButton(button, int(choice.action));
        groupLayout->addWidget(button);
    }
    actions_->button(int(raSkip))->setChecked(true);

    conflictsOnly_ = new QCheckBox(QStringLiteral("Champs en conflit uniquement"));
    conflictsOnly_->setObjectName(QStringLiteral("ConflictsOnly"));
    changedOnly_ = new QCheckBox(QStringLiteral("Champs modifiés uniquement"));
    changedOnly_->setObjectName(QStringLiteral("ChangedOnly"));
    connect(conflictsOnly_, &QCheckBox::toggled, this, &TReconcileErrorForm::ShowFields);
    connect(changedOnly_, &QCheckBox::toggled, this, &TReconcileErrorForm::ShowFields);

    correctionError_ = new QLabel;
    correctionError_->setObjectName(QStringLiteral("CorrectionError"));
    correctionError_->hide();

    auto *buttons = new QDialogButtonBox;
    QPushButton *ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("OKButton"));
    ok->setDefault(true);
    QPushButton *cancel =
        buttons->addButton(QStringLiteral("Annuler"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("CancelButton"));
    // accept is virtual, so the call through QDialog's member pointer still reaches the override
    // that checks the corrections.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *side = new QVBoxLayout;
    side->addWidget(group);
    side->addWidget(conflictsOnly_);
    side->addWidget(changedOnly_);
    side->addStretch();
    auto *body = new QHBoxLayout;
    body->addWidget(grid_, 1);
    body->addLayout(side);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(header);
    layout->addLayout(body);
    layout->addWidget(correctionError_);
    layout->addWidget(buttons);

    for (int i = 0; i < DataSet->FieldCount(); ++i) {
        TField *field = DataSet->Fields()[i];
        const QVariant newValue = field->NewValue();
        // An insert has no earlier record, so its old value is taken as Null and its original
        // column stays blank.
        const QVariant oldValue = UpdateKind == ukInsert ? QVariant() : field->OldValue();
        const QVariant current = field->CurValue();
        // An insert counts each field with a value as changed, a modification each field whose new
        // value differs from the old, and a delete none. In a modification from 5 to 7 the field
        // is changed; from 5 to 5 it is not.
        const bool changed = UpdateKind == ukInsert
                                 ? !VarIsNull(newValue)
                                 : UpdateKind == ukModify && newValue != oldValue;
        fields_.push_back(field);
        changed_.push_back(changed);
        // A conflict means that the current value has moved away from the one the edit started
        // from: old 10 and current 12 conflict, whatever the new value is. An insert has nothing
        // to compare with.
        conflicting_.push_back(UpdateKind != ukInsert && current != oldValue);
        const QString newText = UpdateKind == ukModify && !changed
                                    ? QStringLiteral("<Inchangée>")
                                    : valueText(newValue, field->DataType());
        // Kept as shown, marks included, so that Corrected can later tell whether the user altered
        // the cell.
        shownNew_.push_back(newText);
        const int row = grid_->rowCount();
        grid_->insertRow(row);
        grid_->setItem(row, colField, readOnlyItem(field->FieldName()));
        auto *newItem = new QTableWidgetItem(newText);
        // New values can be edited except for a delete, which has none to correct. Edits made
        // under another action than raCorrect are ignored.
        if (UpdateKind == ukDelete)
            newItem->setFlags(newItem->flags() & ~Qt::ItemIsEditable);
        grid_->setItem(row, colNew, newItem);
        grid_->setItem(row, colConflict, readOnlyItem(valueText(current, field->DataType())));
        grid_->setItem(row, colOriginal,
                       readOnlyItem(UpdateKind == ukInsert
                                        ? QString()
                                        : valueText(oldValue, field->DataType())));
    }
    grid_->resizeColumnsToContents();
    resize(640, 360);
}

void TReconcileErrorForm::ShowFields()
{
    for (int row = 0; row < grid_->rowCount(); ++row) {
        // Each ticked box hides the rows that fail its test, so with both ticked only fields that
        // are changed as well as conflicting remain.
        const bool hidden = (conflictsOnly_->isChecked() && !conflicting_[size_t(row)]) ||
                            (changedOnly_->isChecked() && !changed_[size_t(row)]);
        grid_->setRowHidden(row, hidden);
    }
}

TReconcileAction TReconcileErrorForm::Action() const
{
    return TReconcileAction(actions_->checkedId());
}

bool TReconcileErrorForm::Corrected(int row) const
{
    // Compares texts, not values: a cell typed over and then restored is no correction, and an
    // untouched mark for an unchanged field is never parsed as a value.
    return grid_->item(row, colNew)->text() != shownNew_[size_t(row)];
}

void TReconcileErrorForm::WriteCorrections()
{
    // Goes through hidden rows too, so a correction made before a filter was ticked still counts.
    for (int row = 0; row < grid_->rowCount(); ++row) {
        if (!Corrected(row))
            continue;
        TField *field = fields_[size_t(row)];
        const QString text = grid_->item(row, colNew)->text();
        // ValueFromText can throw on text that does not fit the field's type. accept has already
        // parsed the same texts, so call this only after the dialog was accepted.
        field->SetNewValue(
            text == QLatin1String("<Nulle>") ? QVariant() : ValueFromText(text, field->DataType()));
    }
}

void TReconcileErrorForm::accept()
{
    // All corrections are checked before any is written, so a bad text in the third row does not
    // leave the first two already stored. Other actions skip the check.
    if (Action() == raCorrect) {
        for (int row = 0; row < grid_->rowCount(); ++row) {
            if (!Corrected(row))
                continue;
            TField *field = fields_[size_t(row)];
            const QString text = grid_->item(row, colNew)->text();
            try {
                // The converted value is discarded; only the exception matters here. The Null mark
                // is let through, as it is not a value of the field's type.
                if (text != QLatin1String("<Nulle>"))
                    ValueFromText(text, field->DataType());
            } catch (const EConvertError &error) {
                correctionError_->setText(field->FieldName() + QStringLiteral(" : ") +
                                          error.Message());
                correctionError_->show();
                // Moves to the offending cell, and returning without the base call keeps the
                // dialog open for another try. Only the first error is reported.
                grid_->setCurrentCell(row, colNew);
                return;
            }
        }
    }
    QDialog::accept();
}

TReconcileAction ShowReconcileErrorForm(TDataSet *DataSet, TUpdateKind UpdateKind,
                                        EReconcileError &ReconcileError)
{
    TReconcileErrorForm form(DataSet, UpdateKind, ReconcileError);
    // Cancel, Escape and closing the window all end here, with no correction written.
    if (form.exec() != QDialog::Accepted)
        return raAbort;
    const TReconcileAction action = form.Action();
    // The form still exists after exec, so its cells can be read now. The corrections are stored
    // before the action is returned, so the caller finds the new values in the fields.
    if (action == raCorrect)
        form.WriteCorrections();
    return action;
}

} // namespace zel
