/*
 * Wraps a QGroupBox created with no focus policy and copies the caption into the frame's title
 * each time the text changes.
 */
#include <zel/platform/ui/TCustomGroupBox.h>

#include <QGroupBox>

namespace zel {

TCustomGroupBox::TCustomGroupBox(TComponent *AOwner)
    : TWinControl(AOwner, new QGroupBox, Qt::NoFocus)
{
    SetCaptionFollowsName(true);
    SetBounds(0, 0, 185, 105);
}

QGroupBox *TCustomGroupBox::GroupBox() const
{
    return static_cast<QGroupBox *>(Widget());
}

void TCustomGroupBox::TextChanged()
{
    GroupBox()->setTitle(Caption());
}

} // namespace zel
