#pragma once

#include <zel/criteria/ZELControlsInterface.h>
#include <zel/criteria/ZELCriteriaEnums.h>
#include <zel/platform/ui/TEdit.h>

namespace zel {

// A text criterion: an edit whose text the field must start with, contain or equal (MatchMode),
// capitals and small letters alike unless IgnoreCase is False, French letters included ("é"
// finds "É"). What the user typed is a value, never SQL: quotes, % and _ are characters like
// others. Blanks at either end of the text are left out, since a search for "Dupont " means
// Dupont; a text empty or of blanks only contributes nothing. Accents count: "eric" does not find
// "Éric" (the engines do not agree on which letters are the same without their accents). A
// disabled criterion contributes nothing.
class TZELTextCriteria : public TEdit, public IZELCriteria
{
    Q_OBJECT
    Q_PROPERTY(QString Fieldname READ Fieldname WRITE SetFieldname)
    Q_PROPERTY(QString FieldLabel READ FieldLabel WRITE SetFieldLabel)
    Q_PROPERTY(zel::Criteria::TZELMatchMode MatchMode READ MatchMode WRITE SetMatchMode)
    Q_CLASSINFO("default:MatchMode", "mmStartsWith")
    Q_PROPERTY(bool IgnoreCase READ IgnoreCase WRITE SetIgnoreCase)
    Q_CLASSINFO("default:IgnoreCase", "True")
    Q_PROPERTY(zel::Criteria::TZELSQLSyntax SQLSyntax READ SQLSyntax WRITE SetSQLSyntax)
    Q_CLASSINFO("default:SQLSyntax", "ssFirebird")

public:
    // The longest text searched for, in characters: Firebird reads no longer string in a
    // statement of the UTF8 character set.
    static constexpr qsizetype MaxSearchLength = 10000;

    Q_INVOKABLE explicit TZELTextCriteria(zel::TComponent *AOwner);

    const QString &Fieldname() const { return fieldname_; }
    void SetFieldname(const QString &fieldname) { fieldname_ = fieldname; }
    // The criterion's name in its description; Fieldname when empty.
    const QString &FieldLabel() const { return fieldLabel_; }
    void SetFieldLabel(const QString &fieldLabel) { fieldLabel_ = fieldLabel; }
    TZELMatchMode MatchMode() const { return matchMode_; }
    void SetMatchMode(TZELMatchMode mode) { matchMode_ = mode; }
    bool IgnoreCase() const { return ignoreCase_; }
    void SetIgnoreCase(bool ignoreCase) { ignoreCase_ = ignoreCase; }
    TZELSQLSyntax SQLSyntax() const { return sqlSyntax_; }
    void SetSQLSyntax(TZELSQLSyntax syntax) { sqlSyntax_ = syntax; }

    // The text searched for: Text without the blanks at its ends.
    QString SearchText() const;

    // Raises EConvertError when the text searched for is longer than MaxSearchLength.
    QString GetSQLClause(bool AddAnd) override;
    void AddSQLClause(QString &SQL) override;
    QString GetCriteriaText(const QString &Suffix) override;

private:
    QString fieldname_;
    QString fieldLabel_;
    TZELMatchMode matchMode_ = mmStartsWith;
    bool ignoreCase_ = true;
    TZELSQLSyntax sqlSyntax_ = ssFirebird;
};

} // namespace zel
