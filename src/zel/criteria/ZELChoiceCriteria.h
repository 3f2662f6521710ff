#pragma once

#include <zel/criteria/ZELControlsInterface.h>
#include <zel/criteria/ZELCriteriaEnums.h>
#include <zel/platform/core/TStringList.h>
#include <zel/platform/ui/TCheckListBox.h>
#include <zel/platform/ui/TComboBox.h>
#include <zel/platform/ui/TPanel.h>

namespace zel {

class TDataSet;

// A choice criterion: the user picks among Items, which people read, and each picked line stands
// for the value of Values on the same line (the line of Items itself where Values has none). Its
// first entry, AllCaption, means all and contributes nothing. One choice gives F = v, several
// (MultiSelect: a checked list instead of a drop-down) F IN (v1, v2, ...). Values are SQL values,
// never SQL: texts are quoted, numbers (ValueKind vkNumber) must be plain SQL numbers. A disabled
// choice contributes nothing.
class TZELChoiceCriteria : public TPanel, public IZELCriteria
{
    Q_OBJECT
    Q_PROPERTY(QString Fieldname READ Fieldname WRITE SetFieldname)
    Q_PROPERTY(QString FieldLabel READ FieldLabel WRITE SetFieldLabel)
    Q_PROPERTY(QString AllCaption READ AllCaption WRITE SetAllCaption)
    Q_PROPERTY(zel::TStrings *Items READ Items)
    Q_PROPERTY(zel::TStrings *Values READ Values)
    Q_PROPERTY(zel::Criteria::TZELValueKind ValueKind READ ValueKind WRITE SetValueKind)
    Q_CLASSINFO("default:ValueKind", "vkText")
    Q_PROPERTY(bool MultiSelect READ MultiSelect WRITE SetMultiSelect)
    Q_CLASSINFO("default:MultiSelect", "False")
    Q_PROPERTY(zel::Criteria::TZELSQLSyntax SQLSyntax READ SQLSyntax WRITE SetSQLSyntax)
    Q_CLASSINFO("default:SQLSyntax", "ssFirebird")

public:
    Q_INVOKABLE explicit TZELChoiceCriteria(zel::TComponent *AOwner);
    ~TZELChoiceCriteria() override;

    const QString &Fieldname() const { return fieldname_; }
    void SetFieldname(const QString &fieldname) { fieldname_ = fieldname; }
    // The criterion's name in its description; Fieldname when empty.
    const QString &FieldLabel() const { return fieldLabel_; }
    void SetFieldLabel(const QString &fieldLabel) { fieldLabel_ = fieldLabel; }
    const QString &AllCaption() const { return allCaption_; }
    void SetAllCaption(const QString &caption);
    TStrings *Items() const;
    TStrings *Values() const;
    TZELValueKind ValueKind() const { return valueKind_; }
    void SetValueKind(TZELValueKind kind) { valueKind_ = kind; }
    bool MultiSelect() const { return multiSelect_; }
    // Shows the other list; every line is left unpicked.
    void SetMultiSelect(bool multiSelect);
    TZELSQLSyntax SQLSyntax() const { return sqlSyntax_; }
    void SetSQLSyntax(TZELSQLSyntax syntax) { sqlSyntax_ = syntax; }

    // The list the user picks from: a drop-down, or with MultiSelect a checked list. Its first
    // line is AllCaption, then Items.
    TComboBox *ComboBox() const { return comboBox_; }
    TCheckListBox *CheckListBox() const { return checkListBox_; }

    // Whether line index of Items is picked; raises EListError for an index out of range.
    bool Selected(int index) const;
    // Picks or unpicks line index of Items; without MultiSelect picking a line unpicks the other.
    void SetSelected(int index, bool selected);
    // Picks the first entry: all, no condition.
    void SelectAll();
    // The value that line index of Items stands for.
    QString Value(int index) const;

    // Replaces Items and Values with a line for each record of dataSet, opened if it is not, that
    // has a value in valueField: itemField as people read it, valueField as the value. A numeric
    // value field makes ValueKind vkNumber, another vkText. The first entry is picked. Raises
    // EDatabaseError for a field that the dataset does not have.
    void FillItems(TDataSet *dataSet, const QString &itemField, const QString &valueField);

    // Raises EConvertError, naming the value, for a value of vkNumber that is not a plain number.
    QString GetSQLClause(bool AddAnd) override;
    void AddSQLClause(QString &SQL) override;
    QString GetCriteriaText(const QString &Suffix) override;

    void Loaded() override;
    void SetBounds(qint32 left, qint32 top, qint32 width, qint32 height) override;

private:
    // Shows AllCaption and Items in the list in use, the first entry picked.
    void ShowItems();
    void PlaceList();
    QList<int> SelectedIndexes() const;
    // With MultiSelect: all and the lines exclude each other, and no line picked is all.
    void ClickCheck();

    QString fieldname_;
    QString fieldLabel_;
    QString allCaption_;
    TStringList *items_;
    TStringList *values_;
    TZELValueKind valueKind_ = vkText;
    bool multiSelect_ = false;
    TZELSQLSyntax sqlSyntax_ = ssFirebird;
    TComboBox *comboBox_ = nullptr;
    TCheckListBox *checkListBox_ = nullptr;
};

} // namespace zel
