/*
 * Keeps a check box's state_ and its QCheckBox in step in both directions. A user's click arrives
 * through stateChanged, a change from code through SetState, and each ends in one Click unless the
 * control is loading.
 */
#include <zel/platform/ui/TCheckBox.h>

#include <zel/platform/core/ClassRegistry.h>
#include <zel/platform/ui/private/CheckBoxStates.h>

#include <QCheckBox>

namespace zel {

namespace {
[[maybe_unused]] const bool registered = (RegisterClass<TCheckBox>(), true);
} // namespace

TCheckBox::TCheckBox(TComponent *AOwner)
    : TWinControl(AOwner, new QCheckBox, Qt::ClickFocus)
{
    SetCaptionFollowsName(true);
    SetTabStop(true);
    SetBounds(0, 0, 97, 17);
    QObject::connect(Box(), &QCheckBox::stateChanged, this, [this](int state) {
        Guard([this, state] {
            if (settingState_)
                return;
            state_ = FromQtCheckState(Qt::CheckState(state));
            // With AllowGrayed off, a grayed box is tristate only until the user clicks it: state_
            // becomes cbChecked and this turns tristate off, so later clicks switch between two
            // states.
            SyncTristate();
            if (!Loading())
                Click();
        });
    });
}

QCheckBox *TCheckBox::Box() const
{
    return static_cast<QCheckBox *>(Widget());
}

void TCheckBox::SetAlignment(TAlignment alignment)
{
    if (alignment == alignment_)
        return;
    alignment_ = alignment;
    Box()->setLayoutDirection(alignment == taLeftJustify ? Qt::RightToLeft : Qt::LeftToRight);
}

void TCheckBox::SetAllowGrayed(bool allowGrayed)
{
    allowGrayed_ = allowGrayed;
    SyncTristate();
}

void TCheckBox::SyncTristate()
{
    // A grayed state set from code stays shown even when the user may not choose it.
    Box()->setTristate(allowGrayed_ || state_ == cbGrayed);
}

void TCheckBox::SetState(TCheckBoxState state)
{
    if (state == state_)
        return;
    state_ = state;
    // setCheckState emits stateChanged before it returns; the flag makes the handler ignore it, or
    // Click would run twice.
    settingState_ = true;
    SyncTristate();
    Box()->setCheckState(ToQtCheckState(state));
    settingState_ = false;
    if (!Loading())
        Click();
}

void TCheckBox::TextChanged()
{
    Box()->setText(Caption());
}

} // namespace zel
