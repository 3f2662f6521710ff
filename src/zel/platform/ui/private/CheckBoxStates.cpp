/*
 * Maps check box states to Qt's and back through switches without a default; a value outside the
 * three named ones leaves the switch and comes out as unchecked.
 */
#include <zel/platform/ui/private/CheckBoxStates.h>

namespace zel {

Qt::CheckState ToQtCheckState(TCheckBoxState state)
{
    switch (state) {
    case cbChecked:
        return Qt::Checked;
    case cbGrayed:
        return Qt::PartiallyChecked;
    case cbUnchecked:
        break;
    }
    return Qt::Unchecked;
}

TCheckBoxState FromQtCheckState(Qt::CheckState state)
{
    switch (state) {
    case Qt::Checked:
        return cbChecked;
    case Qt::PartiallyChecked:
        return cbGrayed;
    case Qt::Unchecked:
        break;
    }
    return cbUnchecked;
}

} // namespace zel
