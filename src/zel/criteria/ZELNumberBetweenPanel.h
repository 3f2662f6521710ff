#pragma once

#include <zel/criteria/ZELControlsInterface.h>
#include <zel/criteria/ZELCriteriaEnums.h>
#include <zel/criteria/ZELFrenchNumber.h>
#include <zel/platform/ui/TEdit.h>
#include <zel/platform/ui/TLabel.h>
#include <zel/platform/ui/TPanel.h>

#include <optional>

namespace zel {

// A number range criterion: "de", the lowest value, "à", the highest, in one borderless row of
// 240 x 30 pixels, both bounds included. Either bound left empty leaves the range open on its
// side; both empty, the criterion contributes nothing. Numbers are typed the French way ("12,5",
// "1 250,00") with at most Decimals decimals, and go to SQL as plain numbers ("12.5"). Leaving a
// bound that is not such a number shows why and gives the focus back; leaving the highest bound
// while it lies below the lowest shows a message and puts it back on the lowest. A disabled panel
// contributes nothing.
class TZELNumberBetweenPanel : public TPanel, public IZELCriteria
{
    Q_OBJECT
    Q_PROPERTY(zel::TEdit *EditDebut READ EditDebut STORED false)
    Q_PROPERTY(zel::TEdit *EditFin READ EditFin STORED false)
    Q_PROPERTY(QString Fieldname READ Fieldname WRITE SetFieldname)
    Q_PROPERTY(QString FieldLabel READ FieldLabel WRITE SetFieldLabel)
    Q_PROPERTY(qint32 Decimals READ Decimals WRITE SetDecimals)
    Q_CLASSINFO("default:Decimals", "0")
    Q_PROPERTY(zel::Criteria::TZELSQLSyntax SQLSyntax READ SQLSyntax WRITE SetSQLSyntax)
    Q_CLASSINFO("default:SQLSyntax", "ssFirebird")

public:
    Q_INVOKABLE explicit TZELNumberBetweenPanel(zel::TComponent *AOwner);

    TEdit *EditDebut() const { return editDebut_; }
    TEdit *EditFin() const { return editFin_; }
    TLabel *LabelDebut() const { return labelDebut_; }
    TLabel *LabelFin() const { return labelFin_; }

    const QString &Fieldname() const { return fieldname_; }
    void SetFieldname(const QString &fieldname) { fieldname_ = fieldname; }
    // The criterion's name in its description and messages; Fieldname when empty.
    const QString &FieldLabel() const { return fieldLabel_; }
    void SetFieldLabel(const QString &fieldLabel) { fieldLabel_ = fieldLabel; }
    // 0 for whole numbers. Raises EConvertError outside 0 to TZELFrenchNumber::MaxDecimals.
    qint32 Decimals() const { return decimals_; }
    void SetDecimals(qint32 decimals);
    // Numbers read the same on every engine; the setting is there as on every criteria control.
    TZELSQLSyntax SQLSyntax() const { return sqlSyntax_; }
    void SetSQLSyntax(TZELSQLSyntax syntax) { sqlSyntax_ = syntax; }

    // The bounds as typed; nothing for an empty one. Raise EConvertError, with the message that
    // leaving the edit shows, for a text that is not a number.
    std::optional<TZELFrenchNumber> Minimum() const;
    std::optional<TZELFrenchNumber> Maximum() const;

    // Raises EConvertError when a bound is not a number: it never reaches SQL.
    QString GetSQLClause(bool AddAnd) override;
    void AddSQLClause(QString &SQL) override;
    // Raises EConvertError when a bound is not a number.
    QString GetCriteriaText(const QString &Suffix) override;

    // Handler of EditDebut's OnExit: refuses a text that is not a number.
    void CheckNumber(TObject *Sender);
    // Handler of EditFin's OnExit: refuses a text that is not a number, then a highest bound
    // below the lowest.
    void CheckNumberOrder(TObject *Sender);

private:
    QString Name() const;
    std::optional<TZELFrenchNumber> Bound(const TEdit *edit) const;
    // Shows why edit's text is not a number and gives it the focus back; false then.
    bool AcceptNumber(TEdit *edit);

    TEdit *editDebut_ = nullptr;
    TEdit *editFin_ = nullptr;
    TLabel *labelDebut_ = nullptr;
    TLabel *labelFin_ = nullptr;
    QString fieldname_;
    QString fieldLabel_;
    qint32 decimals_ = 0;
    TZELSQLSyntax sqlSyntax_ = ssFirebird;
};

} // namespace zel
