/*
 * Turns Escape into a cancel of the link's whole record; other events, and Escape outside editing,
 * return false and change nothing.
 */
#include <zel/platform/dbctrls/private/EscapeCancelsEdit.h>

#include <zel/platform/db/TDataLink.h>
#include <zel/platform/db/TDataSet.h>

#include <QKeyEvent>

namespace zel {

bool EscapeCancelsEdit(TDataLink &link, const QEvent *event)
{
    if (event->type() != QEvent::KeyPress ||
        static_cast<const QKeyEvent *>(event)->key() != Qt::Key_Escape || !link.Editing())
        return false;
    link.DataSet()->Cancel();
    return true;
}

} // namespace zel
