/*
 * Shows a check list in a QListWidget and tells the user's checks from other item changes. Each
 * item keeps its last seen check state under CheckedRole, which the itemChanged handler compares
 * with the current one. SetChecked raises settingCheck_ around its change, so OnClickCheck stays
 * silent.
 */
#include <zel/platform/ui/TCheckListBox.h>

#include <zel/platform/core/ClassRegistry.h>
#include <zel/platform/core/Exceptions.h>
#include <zel/platform/ui/private/WidgetStrings.h>

#include <QListWidget>

namespace zel {

namespace {
[[maybe_unused]] const bool registered = (RegisterClass<TCheckListBox>(), true);
} // namespace

TCheckListBox::TCheckListBox(TComponent *AOwner)
    : TWinControl(AOwner, new QListWidget, Qt::ClickFocus)
    , items_(new TCheckListStrings(List(), this))
{
    SetTabStop(true);
    SetBounds(0, 0, 121, 97);
    QObject::connect(List(), &QListWidget::itemChanged, this, [this](QListWidgetItem *item) {
        Guard([this, item] {
            // A text changed too; the state last seen tells a click from that.
            const bool checked = item->checkState() == Qt::Checked;
            if (checked == item->data(CheckedRole).toBool())
                return;
            // Stored before the test below, so a check made by code is not taken for a click at
            // the item's next change. Storing it emits itemChanged again; that nested call finds
            // both values equal and returns.
            item->setData(CheckedRole, checked);
            if (settingCheck_ || Loading())
                return;
            List()->setCurrentItem(item);
            OnClickCheck(this);
        });
    });
}

QListWidget *TCheckListBox::List() const
{
    return static_cast<QListWidget *>(Widget());
}

qint32 TCheckListBox::ItemIndex() const
{
    return List()->currentRow();
}

void TCheckListBox::CheckIndex(qint32 index) const
{
    // With 3 items, 0 to 2 pass, while -1 and 3 raise; callers can then use the item without a
    // null test.
    if (index < 0 || index >= List()->count())
        throw EListError(QStringLiteral("The item index %1 is out of range (%2 items)")
                             .arg(index)
                             .arg(List()->count()));
}

bool TCheckListBox::Checked(qint32 index) const
{
    CheckIndex(index);
    return List()->item(index)->checkState() == Qt::Checked;
}

void TCheckListBox::SetChecked(qint32 index, bool checked)
{
    CheckIndex(index);
    settingCheck_ = true;
    List()->item(index)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    settingCheck_ = false;
}

} // namespace zel
