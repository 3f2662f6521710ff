/*
 * Turns the checked state into a SQL condition or a caption text, choosing first and clearing the
 * result last if the box is disabled.
 */
#include <zel/criteria/ZELCheckBox.h>

#include <zel/platform/core/ClassRegistry.h>

namespace zel {

TZELCheckBox::TZELCheckBox(TComponent *AOwner)
    : TCheckBox(AOwner)
{}

TZELCheckBox::~TZELCheckBox() = default;

QString TZELCheckBox::GetSQLClause(bool AddAnd)
{
    QString clause = Checked() ? sqlClauseTrue_ : sqlClauseFalse_;
    // "x = 1" becomes " and (x = 1) "; an empty clause stays empty, so no dangling "and" appears.
    if (!clause.isEmpty() && AddAnd)
        clause = QStringLiteral(" and (") + clause + QStringLiteral(") ");
    if (!Enabled())
        clause.clear();
    return clause;
}

void TZELCheckBox::AddSQLClause(QString &SQL)
{
    AddClause(SQL, this);
}

QString TZELCheckBox::GetCriteriaText(const QString &Suffix)
{
    QString text = Checked() ? Caption() : QString();
    if (!text.isEmpty())
        text += Suffix;
    if (!Enabled())
        text.clear();
    return text;
}

namespace {
// Registers the class during static initialization.
[[maybe_unused]] const bool registered = (RegisterClass<TZELCheckBox>(), true);
} // namespace

} // namespace zel
