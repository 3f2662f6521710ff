/*
 * Builds a row of two date fields with labels and turns their dates into a SQL condition and a
 * French phrase. Both are computed from the fields on demand, so no copy of the dates has to be
 * kept in step. The constructor wires the fields' events to the panel: leaving the end date runs
 * the order check, and closing either calendar is passed on through OnDateChange.
 */
#include <zel/criteria/ZELDateBetweenPanel.h>

#include <zel/platform/core/ClassRegistry.h>
#include <zel/platform/core/DateTime.h>
#include <zel/platform/core/Exceptions.h>
#include <zel/platform/ui/Dialogs.h>

#include <cmath>
#include <exception>

namespace zel {

namespace {

// For texts shown to the user; dates in SQL go through ZELSQLDate instead.
QString displayDate(TDateTime value)
{
    return FormatDateTime(QStringLiteral("dd/mm/yyyy"), value);
}

TLabel *placeLabel(TZELDateBetweenPanel *panel, qint32 left, const QString &caption)
{
    auto *label = new TLabel(panel);
    label->SetParent(panel);
    label->SetLeft(left);
    label->SetWidth(17);
    label->SetHeight(21);
    label->SetTop(8);
    label->SetCaption(caption);
    label->SetTag(-1);
    return label;
}

} // namespace

TZELDateBetweenPanel::TZELDateBetweenPanel(TComponent *AOwner)
    : TZELDateTimePanel(AOwner)
{
    SetWidth(240);
    SetHeight(30);
    SetCaption(QString());
    SetBevelOuter(bvNone);
    editDebut_ = new TZELdateEdit(this);
    editDebut_->SetParent(this);
    editDebut_->SetLeft(30);
    editDebut_->SetTop(5);
    editFin_ = new TZELdateEdit(this);
    editFin_->SetParent(this);
    editFin_->SetLeft(140);
    editFin_->SetTop(5);
    editFin_->OnExit = [this](TObject *sender) { CheckDateOrder(sender); };
    labelDebut_ = placeLabel(this, 7, QStringLiteral("du"));
    labelFin_ = placeLabel(this, 124, QStringLiteral("au"));
    SetFieldLabel(QStringLiteral("Période"));
    // Runs after the fields and labels have been given their parent, since it reaches them through
    // the panel's list of controls.
    for (int i = 0; i < ControlCount(); ++i)
        Controls(i)->SetAnchors(TAnchors(akLeft) | akTop);
    editDebut_->OnCloseUp = [this](TObject *sender) { DateCloseUp(sender); };
    editFin_->OnCloseUp = [this](TObject *sender) { DateCloseUp(sender); };
}

// Passes the state on to both fields, so that they are switched together with the panel.
void TZELDateBetweenPanel::SetEnabled(bool enabled)
{
    TZELDateTimePanel::SetEnabled(enabled);
    editDebut_->SetEnabled(enabled);
    editFin_->SetEnabled(enabled);
}

QString TZELDateBetweenPanel::SQLDateDebut() const
{
    return ZELSQLDate(editDebut_->Date(), sqlDateFormat_);
}

QString TZELDateBetweenPanel::SQLdateFin() const
{
    return ZELSQLDate(editFin_->Date(), sqlDateFormat_);
}

QString TZELDateBetweenPanel::GetSQLClause(bool AddAnd)
{
    const TDateTime end = editFin_->Date();
    // The clause needs the day after the end date, which does not exist for the last representable
    // day. Rounding down compares whole days, whatever the time of day.
    if (std::floor(end) >= std::floor(MaxDateTime))
        throw EConvertError(
            QStringLiteral("The end date %1 is the last date there is: the range cannot end on "
                           "the day after it. Choose an earlier end date")
                .arg(displayDate(end)));
    QString clause = AddAnd ? QStringLiteral(" AND ") : QString();
    // From 5 to 7 March the test is >= 5 March and < 8 March, so a value at 18:00 on 7 March is
    // still included; "<= 7 March" would miss it. The parentheses keep the pair together beside
    // other conditions.
    clause += u'(' + Fieldname() + QStringLiteral(" >= ") + SQLDateDebut() +
              QStringLiteral(" AND ") + Fieldname() + QStringLiteral(" < ") +
              ZELSQLDate(end + 1, sqlDateFormat_) + u')';
    return clause;
}

void TZELDateBetweenPanel::AddSQLClause(QString &SQL)
{
    AddClause(SQL, this);
}

QString TZELDateBetweenPanel::GetCriteriaText(const QString &Suffix)
{
    // Without a label the field name introduces the phrase.
    QString text = FieldLabel().isEmpty() ? Fieldname() : FieldLabel();
    text += QStringLiteral(" du ") + displayDate(editDebut_->Date()) + QStringLiteral(" au ") +
            displayDate(editFin_->Date()) + Suffix;
    return text;
}

void TZELDateBetweenPanel::CheckDateOrder(TObject *)
{
    const TDateTime start = editDebut_->Date();
    const TDateTime end = editFin_->Date();
    // Equal dates are accepted and make a range of one day.
    if (end >= start)
        return;
    ShowMessage(QStringLiteral("La date de fin doit être supérieure ou égale à la date de début"));
    // The message said what is wrong: a failure to reset the date or to give the focus back
    // leaves the user where the message left them, with nothing more to read.
    try {
        editFin_->SetDate(editDebut_->Date());
    } catch (const std::exception &) {
    }
    // Kept apart from the reset above, so that the focus is still given back when resetting the
    // date fails.
    try {
        editFin_->SetFocus();
    } catch (const std::exception &) {
    }
}

void TZELDateBetweenPanel::DateCloseUp(TObject *)
{
    // The handler is optional. It receives the panel, not the field whose calendar closed.
    if (OnDateChange)
        OnDateChange(this);
}

namespace {
[[maybe_unused]] const bool registered = (RegisterClass<TZELDateBetweenPanel>(), true);
} // namespace

} // namespace zel
