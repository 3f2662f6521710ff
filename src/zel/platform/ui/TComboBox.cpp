/*
 * Wraps a QComboBox as a list to choose from. The widget itself holds the chosen index, so no copy
 * here can fall out of step.
 */
#include <zel/platform/ui/TComboBox.h>

#include <zel/platform/core/ClassRegistry.h>
#include <zel/platform/core/Exceptions.h>
#include <zel/platform/ui/private/WidgetStrings.h>

#include <QComboBox>

namespace zel {

namespace {
[[maybe_unused]] const bool registered = (RegisterClass<TComboBox>(), true);
} // namespace

TComboBox::TComboBox(TComponent *AOwner)
    : TWinControl(AOwner, new QComboBox, Qt::ClickFocus)
    , items_(new TComboBoxStrings(Box(), this))
{
    SetTabStop(true);
    SetBounds(0, 0, 145, 21);
    // Qt emits activated only for the user's choices, so SetItemIndex needs no flag to keep
    // OnChange silent.
    QObject::connect(Box(), &QComboBox::activated, this, [this] {
        Guard([this] {
            if (!Loading())
                OnChange(this);
        });
    });
}

QComboBox *TComboBox::Box() const
{
    return static_cast<QComboBox *>(Widget());
}

qint32 TComboBox::ItemIndex() const
{
    return Box()->currentIndex();
}

void TComboBox::SetItemIndex(qint32 index)
{
    // With 3 items, -1 to 2 pass and 3 raises; in an empty list only -1 does.
    if (index < -1 || index >= Box()->count())
        throw EListError(QStringLiteral("The item index %1 is out of range (%2 items)")
                             .arg(index)
                             .arg(Box()->count()));
    Box()->setCurrentIndex(index);
}

} // namespace zel
