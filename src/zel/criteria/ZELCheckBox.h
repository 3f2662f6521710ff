#pragma once

#include <zel/criteria/ZELControlsInterface.h>
#include <zel/platform/ui/TCheckBox.h>

namespace zel {

// A check box that stands for one search condition: SQLclauseTrue while it is checked,
// SQLclauseFalse otherwise, and its caption as the criterion in words while checked. A disabled
// box contributes nothing.
class TZELCheckBox : public TCheckBox, public IZELCriteria
{
    Q_OBJECT
    Q_PROPERTY(QString SQLclauseTrue READ SQLclauseTrue WRITE SetSQLclauseTrue)
    Q_PROPERTY(QString SQLclauseFalse READ SQLclauseFalse WRITE SetSQLclauseFalse)

public:
    Q_INVOKABLE explicit TZELCheckBox(zel::TComponent *AOwner);
    ~TZELCheckBox() override;

    const QString &SQLclauseTrue() const { return sqlClauseTrue_; }
    void SetSQLclauseTrue(const QString &clause) { sqlClauseTrue_ = clause; }
    const QString &SQLclauseFalse() const { return sqlClauseFalse_; }
    void SetSQLclauseFalse(const QString &clause) { sqlClauseFalse_ = clause; }

    QString GetSQLClause(bool AddAnd) override;
    void AddSQLClause(QString &SQL) override;
    QString GetCriteriaText(const QString &Suffix) override;

private:
    QString sqlClauseTrue_;
    QString sqlClauseFalse_;
};

} // namespace zel
