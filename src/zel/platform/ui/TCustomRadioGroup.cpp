/*
 * Turns a list of strings into radio buttons whose ids are the line numbers, so one index serves
 * the list, the button group and itemIndex_. A change of the items or columns rebuilds the whole
 * set and shows the choice again. The buttons follow itemIndex_: a user's click passes through
 * ButtonClicked, which either stores the new index or puts the old mark back.
 */
#include <zel/platform/ui/TCustomRadioGroup.h>

#include <zel/platform/core/Exceptions.h>

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QRadioButton>

namespace zel {

TCustomRadioGroup::TCustomRadioGroup(TComponent *AOwner)
    : TCustomGroupBox(AOwner)
    , items_(new TStringList(this))
    , buttons_(new QButtonGroup(GroupBox()))
    , layout_(new QGridLayout(GroupBox()))
{
    SetTabStop(true);
    items_->OnChange = [this] { BuildButtons(); };
    QObject::connect(buttons_, &QButtonGroup::idClicked, this,
                     [this](int index) { Guard([this, index] { ButtonClicked(index); }); });
}

TCustomRadioGroup::~TCustomRadioGroup()
{
    BeginDestroy();
    // The handler captures this, so it is cleared before the members go.
    items_->OnChange = nullptr;
}

QWidget *TCustomRadioGroup::Button(int index) const
{
    return buttons_->button(index);
}

void TCustomRadioGroup::SetColumns(qint32 columns)
{
    columns_ = std::max(columns, 1);
    BuildButtons();
}

void TCustomRadioGroup::SetItemIndex(qint32 index)
{
    // A description stores ItemIndex before Items.
    if (!Loading() && (index < -1 || index >= items_->Count()))
        throw EListError(QStringLiteral("The item index %1 is out of range (%2 items)")
                             .arg(index)
                             .arg(items_->Count()));
    itemIndex_ = index;
    ShowItemIndex();
}

void TCustomRadioGroup::BuildButtons()
{
    if (Destroying())
        return;
    // buttons() returns a list of its own, so removing buttons inside the loop does not disturb
    // it.
    for (QAbstractButton *button : buttons_->buttons()) {
        buttons_->removeButton(button);
        delete button;
    }
    const int count = items_->Count();
    // Rounds up: 7 items in 3 columns need 3 rows, and item 4 lands in row 1, column 1. With no
    // items rows is 0, but the loop dividing by it does not run.
    const int rows = (count + columns_ - 1) / columns_;
    for (int i = 0; i < count; ++i) {
        auto *button = new QRadioButton(items_->Get(i), GroupBox());
        // The group takes the focus through Tab and gives it to its chosen button; the arrow
        // keys move between the buttons.
        button->setFocusPolicy(Qt::ClickFocus);
        buttons_->addButton(button, i);
        layout_->addWidget(button, i % rows, i / rows);
    }
    // While loading, the lines may not all be there yet, so the index is kept for Loaded to check.
    if (!Loading() && itemIndex_ >= count)
        itemIndex_ = -1;
    ShowItemIndex();
    ItemsChanged();
}

void TCustomRadioGroup::ShowItemIndex()
{
    // An exclusive group cannot uncheck its last checked button.
    buttons_->setExclusive(false);
    // setChecked does not emit idClicked, so this cannot lead back into ButtonClicked.
    for (QAbstractButton *button : buttons_->buttons())
        button->setChecked(buttons_->id(button) == itemIndex_);
    buttons_->setExclusive(true);
    // With nothing chosen the first button gets the focus; with no buttons the proxy is null,
    // which clears it.
    GroupBox()->setFocusProxy(buttons_->button(itemIndex_ >= 0 ? itemIndex_ : 0));
}

void TCustomRadioGroup::Loaded()
{
    TCustomGroupBox::Loaded();
    // Checks the index that SetItemIndex took unchecked during loading; a bad one becomes none
    // instead of raising an error.
    if (itemIndex_ < -1 || itemIndex_ >= items_->Count())
        itemIndex_ = -1;
    ShowItemIndex();
}

void TCustomRadioGroup::ButtonClicked(int index)
{
    if (index == itemIndex_)
        return;
    // Qt has already checked the clicked button by now, so a refusal must restore the marks from
    // itemIndex_.
    if (!CanModify()) {
        ShowItemIndex();
        return;
    }
    itemIndex_ = index;
    GroupBox()->setFocusProxy(buttons_->button(index));
    Click();
}

} // namespace zel
