/*
 * Builds a row of two edits and turns their texts into a SQL range condition or a French
 * description. The edits hold the only copy of the bounds: each request parses them again through
 * Bound, so a clause reflects what is typed at that moment. The exit handlers use the same parsing
 * to report a bad text early, but the clause does not depend on their having run.
 */
#include <zel/criteria/ZELNumberBetweenPanel.h>

#include <zel/platform/core/ClassRegistry.h>
#include <zel/platform/core/Exceptions.h>
#include <zel/platform/ui/Dialogs.h>

#include <exception>

namespace zel {

namespace {

TEdit *placeEdit(TZELNumberBetweenPanel *panel, qint32 left)
{
    auto *edit = new TEdit(panel);
    edit->SetParent(panel);
    edit->SetBounds(left, 5, 90, 21);
    return edit;
}

TLabel *placeLabel(TZELNumberBetweenPanel *panel, qint32 left, const QString &caption)
{
    auto *label = new TLabel(panel);
    label->SetParent(panel);
    label->SetBounds(left, 8, 17, 21);
    label->SetCaption(caption);
    label->SetTag(-1);
    return label;
}

// The message said what is wrong: a control that cannot take the focus back leaves the user
// where the message left them.
void focusBack(TEdit *edit)
{
    try {
        edit->SetFocus();
    } catch (const std::exception &) {
    }
}

} // namespace

TZELNumberBetweenPanel::TZELNumberBetweenPanel(TComponent *AOwner)
    : TPanel(AOwner)
{
    SetBounds(Left(), Top(), 240, 30);
    SetCaption(QString());
    SetBevelOuter(bvNone);
    labelDebut_ = placeLabel(this, 7, QStringLiteral("de"));
    editDebut_ = placeEdit(this, 30);
    labelFin_ = placeLabel(this, 124, QStringLiteral("à"));
    editFin_ = placeEdit(this, 140);
    // Only the second edit's handler compares the two bounds, so changing the first one alone
    // triggers no order check.
    editDebut_->OnExit = [this](TObject *sender) { CheckNumber(sender); };
    editFin_->OnExit = [this](TObject *sender) { CheckNumberOrder(sender); };
}

void TZELNumberBetweenPanel::SetDecimals(qint32 decimals)
{
    // The check comes before the assignment, so a refused value leaves the old one in place. Texts
    // already typed are judged by the new count the next time they are read.
    if (decimals < 0 || decimals > TZELFrenchNumber::MaxDecimals)
        throw EConvertError(QStringLiteral("Decimals must lie between 0 and %1, not %2")
                                .arg(TZELFrenchNumber::MaxDecimals)
                                .arg(decimals));
    decimals_ = decimals;
}

QString TZELNumberBetweenPanel::Name() const
{
    return fieldLabel_.isEmpty() ? fieldname_ : fieldLabel_;
}

std::optional<TZELFrenchNumber> TZELNumberBetweenPanel::Bound(const TEdit *edit) const
{
    return TZELFrenchNumber::Parse(edit->Text(), decimals_, Name());
}

std::optional<TZELFrenchNumber> TZELNumberBetweenPanel::Minimum() const
{
    return Bound(editDebut_);
}

std::optional<TZELFrenchNumber> TZELNumberBetweenPanel::Maximum() const
{
    return Bound(editFin_);
}

QString TZELNumberBetweenPanel::GetSQLClause(bool AddAnd)
{
    // Both bounds are read before any text is built, so a bad one raises without leaving a partial
    // clause.
    const auto minimum = Minimum();
    const auto maximum = Maximum();
    if (!Enabled() || (!minimum && !maximum))
        return {};
    QString range;
    if (minimum)
        range = fieldname_ + QStringLiteral(" >= ") + minimum->SQL();
    if (minimum && maximum)
        range += QStringLiteral(" AND ");
    if (maximum)
        range += fieldname_ + QStringLiteral(" <= ") + maximum->SQL();
    // The parentheses keep the range together whatever surrounds it. With field F and bounds 1 and
    // 5 the result is "(F >= 1 AND F <= 5)", preceded by " AND " when AddAnd is set.
    return (AddAnd ? QStringLiteral(" AND (") : QStringLiteral("(")) + range + u')';
}

void TZELNumberBetweenPanel::AddSQLClause(QString &SQL)
{
    AddClause(SQL, this);
}

QString TZELNumberBetweenPanel::GetCriteriaText(const QString &Suffix)
{
    const auto minimum = Minimum();
    const auto maximum = Maximum();
    if (!Enabled() || (!minimum && !maximum))
        return {};
    QString text = Name();
    // With 2 decimals, 5 and 10 read " de 5,00 à 10,00"; a single bound gets the wording for its
    // open side.
    if (minimum && maximum)
        text += QStringLiteral(" de %1 à %2").arg(minimum->Display(), maximum->Display());
    else if (minimum)
        text += QStringLiteral(" à partir de ") + minimum->Display();
    else
        text += QStringLiteral(" jusqu'à ") + maximum->Display();
    return text + Suffix;
}

bool TZELNumberBetweenPanel::AcceptNumber(TEdit *edit)
{
    try {
        // The parsed value is dropped, as only the exception matters here. An empty edit passes,
        // since it means an open bound.
        Bound(edit);
        return true;
    } catch (const EConvertError &error) {
        ShowMessage(error.Message());
    }
    focusBack(edit);
    return false;
}

void TZELNumberBetweenPanel::CheckNumber(TObject *)
{
    AcceptNumber(editDebut_);
}

void TZELNumberBetweenPanel::CheckNumberOrder(TObject *)
{
    if (!AcceptNumber(editFin_))
        return;
    std::optional<TZELFrenchNumber> minimum;
    try {
        minimum = Minimum();
    } catch (const EConvertError &) {
        // The lowest bound says so when it is left; nothing to compare with meanwhile.
        return;
    }
    // This cannot raise, because AcceptNumber has just parsed the same text. Both bounds are
    // scaled by the same decimals_, which the comparison relies on, as it looks at the scaled
    // integers alone.
    const auto maximum = Maximum();
    if (!minimum || !maximum || *maximum >= *minimum)
        return;
    ShowMessage(QStringLiteral("La valeur de fin doit être supérieure ou égale à la valeur de "
                               "début"));
    // The text is copied as typed, and it is known to parse because Minimum has just read it.
    // Bounds 10 and 5 thus become 10 and 10, a range that the check accepts.
    editFin_->SetText(editDebut_->Text());
    focusBack(editFin_);
}

namespace {
// The comma expression runs the registration while static objects are initialised; the constant
// exists only to trigger it.
[[maybe_unused]] const bool registered = (RegisterClass<TZELNumberBetweenPanel>(), true);
} // namespace

} // namespace zel
