/*
 * Keeps the children of a panel centred by moving them half of each size change, and registers the
 * class so that a stream can name it.
 */
#include <zel/criteria/ZELDateTimePanel.h>

#include <zel/platform/core/ClassRegistry.h>

namespace zel {

TZELDateTimePanel::TZELDateTimePanel(TComponent *AOwner)
    : TPanel(AOwner)
{}

void TZELDateTimePanel::SetBounds(qint32 left, qint32 top, qint32 width, qint32 height)
{
    // The old size is read before the base class takes the new bounds, because the shift is their
    // difference: going from 200 to 260 wide moves each child right by 30.
    const qint64 oldWidth = Width();
    const qint64 oldHeight = Height();
    TPanel::SetBounds(left, top, width, height);
    // Halves are truncated toward zero, as integer division does: +3 moves by 1, -3 by -1.
    if (width != oldWidth) {
        const qint64 shift = (width - oldWidth) / 2;
        for (int i = 0; i < ControlCount(); ++i)
            Controls(i)->SetLeft(qint32(Controls(i)->Left() + shift));
    }
    if (height != oldHeight) {
        const qint64 shift = (height - oldHeight) / 2;
        for (int i = 0; i < ControlCount(); ++i)
            Controls(i)->SetTop(qint32(Controls(i)->Top() + shift));
    }
}

namespace {
[[maybe_unused]] const bool registered = (RegisterClass<TZELDateTimePanel>(), true);
} // namespace

} // namespace zel
