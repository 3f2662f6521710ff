/*
 * Lets the user pick entries from a list and turns the picks into an SQL condition and a sentence
 * describing it. Both a combo box and a check list hold the same rows, and multiSelect_ decides
 * which one is shown and read. Row 0 is the "all" line, so item i sits in row i + 1.
 * SelectedIndexes feeds both GetSQLClause and GetCriteriaText, and an empty selection means no
 * condition.
 */
#include <zel/criteria/ZELChoiceCriteria.h>

#include <zel/criteria/ZELSQLText.h>
#include <zel/platform/core/ClassRegistry.h>
#include <zel/platform/core/Exceptions.h>
#include <zel/platform/db/FieldValue.h>
#include <zel/platform/db/TDataSet.h>
#include <zel/platform/db/TField.h>

#include <functional>

namespace zel {

namespace {

// Decides both how FillItems turns a value into text and whether GetSQLClause writes it bare or as
// a string literal.
bool isNumeric(TFieldType type)
{
    const TFieldType base = BaseFieldType(type);
    return base == ftInteger || base == ftLargeint || base == ftFloat;
}

// Three texts A, B, C give "A, B ou C"; a single text comes back unchanged and an empty list gives
// an empty string.
QString orJoined(const QStringList &texts)
{
    if (texts.size() < 2)
        return texts.join(QString());
    return texts.mid(0, texts.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" ou ") +
           texts.last();
}

} // namespace

TZELChoiceCriteria::TZELChoiceCriteria(TComponent *AOwner)
    : TPanel(AOwner)
    , allCaption_(QStringLiteral("(Tous)"))
    , items_(new TStringList(this))
    , values_(new TStringList(this))
{
    SetCaption(QString());
    SetBevelOuter(bvNone);
    // While the component is loading, changes to the items are not shown one by one; Loaded
    // rebuilds the rows once at the end.
    items_->OnChange = [this] {
        if (!Loading())
            ShowItems();
    };
    comboBox_ = new TComboBox(this);
    comboBox_->SetParent(this);
    checkListBox_ = new TCheckListBox(this);
    checkListBox_->SetParent(this);
    checkListBox_->SetVisible(false);
    checkListBox_->OnClickCheck = [this](TObject *) { ClickCheck(); };
    SetBounds(Left(), Top(), 145, 21);
    // Creates row 0 even with no items; SelectAll and SetAllCaption rely on it being there.
    ShowItems();
}

TZELChoiceCriteria::~TZELChoiceCriteria() = default;

TStrings *TZELChoiceCriteria::Items() const
{
    return items_;
}

TStrings *TZELChoiceCriteria::Values() const
{
    return values_;
}

void TZELChoiceCriteria::SetAllCaption(const QString &caption)
{
    allCaption_ = caption;
    comboBox_->Items()->Put(0, caption);
    checkListBox_->Items()->Put(0, caption);
}

// Switching modes drops the current selection, since each control keeps its own and they are not
// carried over.
void TZELChoiceCriteria::SetMultiSelect(bool multiSelect)
{
    multiSelect_ = multiSelect;
    comboBox_->SetVisible(!multiSelect);
    checkListBox_->SetVisible(multiSelect);
    SelectAll();
}

void TZELChoiceCriteria::SetBounds(qint32 left, qint32 top, qint32 width, qint32 height)
{
    TPanel::SetBounds(left, top, width, height);
    PlaceList();
}

void TZELChoiceCriteria::PlaceList()
{
    // Bounds set before the constructor has created the combo box have nothing to place yet.
    if (comboBox_ == nullptr)
        return;
    comboBox_->SetBounds(0, 0, Width(), comboBox_->Height());
    checkListBox_->SetBounds(0, 0, Width(), Height());
}

void TZELChoiceCriteria::Loaded()
{
    TPanel::Loaded();
    ShowItems();
}

// Rebuilding the rows resets the selection to "all", so any change to the items after loading
// loses the user's picks.
void TZELChoiceCriteria::ShowItems()
{
    for (TStrings *lines : {comboBox_->Items(), checkListBox_->Items()}) {
        lines->Clear();
        lines->Add(allCaption_);
        lines->AddStrings(*items_);
    }
    SelectAll();
}

void TZELChoiceCriteria::SelectAll()
{
    comboBox_->SetItemIndex(0);
    checkListBox_->SetChecked(0, true);
    for (int i = 1; i < checkListBox_->Items()->Count(); ++i)
        checkListBox_->SetChecked(i, false);
}

bool TZELChoiceCriteria::Selected(int index) const
{
    if (index < 0 || index >= items_->Count())
        throw EListError(QStringLiteral("The choice %1 is out of range (%2 choices)")
                             .arg(index)
                             .arg(items_->Count()));
    // Item 2 is row 3 in either control, because row 0 is the "all" line.
    return multiSelect_ ? checkListBox_->Checked(index + 1) : comboBox_->ItemIndex() == index + 1;
}

void TZELChoiceCriteria::SetSelected(int index, bool selected)
{
    if (index < 0 || index >= items_->Count())
        throw EListError(QStringLiteral("The choice %1 is out of range (%2 choices)")
                             .arg(index)
                             .arg(items_->Count()));
    // With a single choice, deselecting the current item falls back to "all"; deselecting another
    // item changes nothing.
    if (!multiSelect_) {
        if (selected)
            comboBox_->SetItemIndex(index + 1);
        else if (Selected(index))
            SelectAll();
        return;
    }
    checkListBox_->SetChecked(index + 1, selected);
    bool any = false;
    for (int i = 0; i < items_->Count(); ++i)
        any = any || checkListBox_->Checked(i + 1);
    // Keeps the rule that row 0 is checked exactly when no item is.
    checkListBox_->SetChecked(0, !any);
}

// Ticking row 0 clears the items, and a click on an item goes through SetSelected, which updates
// row 0. Unticking row 0 while nothing is picked ticks it again.
void TZELChoiceCriteria::ClickCheck()
{
    const int clicked = checkListBox_->ItemIndex();
    if (clicked == 0 && checkListBox_->Checked(0))
        SelectAll();
    else if (clicked > 0)
        SetSelected(clicked - 1, checkListBox_->Checked(clicked));
    else
        checkListBox_->SetChecked(0, SelectedIndexes().isEmpty());
}

// Item indexes in ascending order, without the "all" row: empty when "all" is chosen, and at most
// one in single mode.
QList<int> TZELChoiceCriteria::SelectedIndexes() const
{
    QList<int> indexes;
    for (int i = 0; i < items_->Count(); ++i)
        if (Selected(i))
            indexes << i;
    return indexes;
}

// An item without a matching value stands for itself: with three items and two values, index 2
// returns the item's text.
QString TZELChoiceCriteria::Value(int index) const
{
    return index < values_->Count() ? values_->Get(index) : items_->Get(index);
}

void TZELChoiceCriteria::FillItems(TDataSet *dataSet, const QString &itemField,
                                   const QString &valueField)
{
    if (!dataSet->Active())
        dataSet->Open();
    const TField *item = dataSet->FieldByName(itemField);
    const TField *value = dataSet->FieldByName(valueField);
    // The list shows the items once, when all are in.
    items_->BeginUpdate();
    try {
        items_->Clear();
        values_->Clear();
        for (dataSet->First(); !dataSet->Eof(); dataSet->Next()) {
            // A row with a null value is skipped in both lists, which keeps item and value at the
            // same index.
            if (value->IsNull())
                continue;
            items_->Add(item->AsString());
            values_->Add(isNumeric(value->DataType()) ? value->Value().toString()
                                                      : value->AsString());
        }
    } catch (...) {
        // Every BeginUpdate needs its EndUpdate, so the update is also ended when reading the data
        // set throws.
        items_->EndUpdate();
        throw;
    }
    items_->EndUpdate();
    // Replaces whatever kind was set before, even when the data set had no rows.
    valueKind_ = isNumeric(value->DataType()) ? vkNumber : vkText;
}

// With fieldname_ CITY and numeric values 3 and 5, this gives "(CITY IN (3, 5))"; with 3 alone,
// "(CITY = 3)". AddAnd puts " AND " in front.
QString TZELChoiceCriteria::GetSQLClause(bool AddAnd)
{
    const QList<int> picked = SelectedIndexes();
    if (!Enabled() || picked.isEmpty())
        return {};
    QStringList values;
    for (const int index : picked) {
        const QString value = Value(index);
        // A number goes into the SQL without quotes, so text that is not a number must be refused
        // before it gets there.
        if (valueKind_ == vkNumber && !IsZELSQLNumber(value))
            throw EConvertError(QStringLiteral("%1 : la valeur « %2 » de « %3 » n'est pas un "
                                               "nombre")
                                    .arg(fieldLabel_.isEmpty() ? fieldname_ : fieldLabel_, value,
                                         items_->Get(index)));
        values << (valueKind_ == vkNumber ? value : ZELSQLString(value, sqlSyntax_));
    }
    QString clause = values.size() == 1 ? fieldname_ + QStringLiteral(" = ") + values.front()
                                        : fieldname_ + QStringLiteral(" IN (") +
                                              values.join(QStringLiteral(", ")) + u')';
    return (AddAnd ? QStringLiteral(" AND (") : QStringLiteral("(")) + clause + u')';
}

void TZELChoiceCriteria::AddSQLClause(QString &SQL)
{
    AddClause(SQL, this);
}

QString TZELChoiceCriteria::GetCriteriaText(const QString &Suffix)
{
    const QList<int> picked = SelectedIndexes();
    if (!Enabled() || picked.isEmpty())
        return {};
    QStringList texts;
    for (const int index : picked)
        texts << items_->Get(index);
    // Uses the items' texts rather than their values; the field name stands in for an empty label.
    return (fieldLabel_.isEmpty() ? fieldname_ : fieldLabel_) + QStringLiteral(" : ") +
           orJoined(texts) + Suffix;
}

namespace {
// Initialising this constant registers the class at program start; the comma operator only
// supplies the bool.
[[maybe_unused]] const bool registered = (RegisterClass<TZELChoiceCriteria>(), true);
} // namespace

} // namespace zel
