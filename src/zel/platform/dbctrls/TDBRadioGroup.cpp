/*
 * Keeps the chosen button of a radio group and the text of a field in step. A change of the field,
 * Items or Values leads to ShowField, which searches for the matching button; Click goes the other
 * way and writes the chosen button's ButtonValue into the field.
 */
#include <zel/platform/dbctrls/TDBRadioGroup.h>

#include <zel/platform/core/ClassRegistry.h>
#include <zel/platform/db/TField.h>
#include <zel/platform/dbctrls/private/EscapeCancelsEdit.h>

#include <QWidget>

namespace zel {

namespace {
[[maybe_unused]] const bool registered = (RegisterClass<TDBRadioGroup>(), true);
} // namespace

TDBRadioGroup::TDBRadioGroup(TComponent *AOwner)
    : TCustomRadioGroup(AOwner)
    , values_(new TStringList(this))
{
    values_->OnChange = [this] { ShowField(); };
    link_.OnDataChange = [this] { ShowField(); };
}

TDBRadioGroup::~TDBRadioGroup()
{
    BeginDestroy();
    values_->OnChange = nullptr;
    link_.OnDataChange = nullptr;
    link_.SetDataSource(nullptr);
}

void TDBRadioGroup::SetDataSource(TDataSource *dataSource)
{
    if (dataSource == link_.DataSource())
        return;
    link_.SetDataSource(dataSource);
    ShowField();
}

QString TDBRadioGroup::ButtonValue(int index) const
{
    // With Items Yes, No, Other and Values Y, N, button 1 stands for N and button 2 for Other. An
    // empty line in Values counts as missing too.
    if (index < values_->Count() && !values_->Get(index).isEmpty())
        return values_->Get(index);
    return Items()->Get(index);
}

void TDBRadioGroup::ShowField()
{
    if (Destroying())
        return;
    const TField *field = link_.Field();
    int index = -1;
    if (field != nullptr && !field->IsNull()) {
        const QString text = field->Text();
        // The first match ends the search, so of two buttons with the same value the earlier is
        // chosen.
        for (int i = 0; i < Items()->Count() && index < 0; ++i)
            if (ButtonValue(i) == text)
                index = i;
    }
    SetItemIndex(index);
}

bool TDBRadioGroup::CanModify()
{
    const TField *field = link_.Field();
    // Edit comes last, since it can change the dataset's state.
    return !readOnly_ && field != nullptr && field->DataSet()->CanModify() && link_.Edit();
}

void TDBRadioGroup::Click()
{
    link_.Field()->SetText(ButtonValue(ItemIndex()));
    TCustomRadioGroup::Click();
}

bool TDBRadioGroup::WidgetEvent(QObject *watched, QEvent *event)
{
    if (watched == Widget() && EscapeCancelsEdit(link_, event))
        return true;
    return TCustomRadioGroup::WidgetEvent(watched, event);
}

} // namespace zel
