/*
 * Wraps a QPushButton as a control: its clicked signal goes through Guard into Click, which passes
 * the modal result to the form and then lets the base class continue. Caption and Default are
 * pushed to the Qt button whenever they change.
 */
#include <zel/platform/ui/TButton.h>

#include <zel/platform/ui/TCustomForm.h>

#include <zel/platform/core/ClassRegistry.h>

#include <QPushButton>

namespace zel {

namespace {
[[maybe_unused]] const bool registered = (RegisterClass<TButton>(), true);
} // namespace

TButton::TButton(TComponent *AOwner)
    : TWinControl(AOwner, new QPushButton, Qt::ClickFocus)
{
    SetCaptionFollowsName(true);
    SetTabStop(true);
    SetBounds(0, 0, 75, 25);
    // A plain window has no dialog to pass Enter to the default button: the form does it.
    Button()->setAutoDefault(false);
    QObject::connect(Button(), &QPushButton::clicked, this, [this] { Guard([this] { Click(); }); });
}

QPushButton *TButton::Button() const
{
    // The cast holds because the constructor hands a QPushButton to the base class.
    return static_cast<QPushButton *>(Widget());
}

void TButton::SetDefault(bool isDefault)
{
    default_ = isDefault;
    Button()->setDefault(isDefault);
}

void TButton::Click()
{
    if (!Enabled() || !Visible())
        return;
    // The form gets its result before the base Click runs, so an OnClick handler can still replace
    // it.
    if (modalResult_ != mrNone)
        if (TCustomForm *form = GetParentForm(this))
            form->SetModalResult(modalResult_);
    TWinControl::Click();
}

void TButton::TextChanged()
{
    Button()->setText(Caption());
}

} // namespace zel
