#pragma once

class QEvent;

namespace zel {

class TDataLink;

// Whether event is Escape pressed while the link's record is edited; the edit is then cancelled,
// as every data control does.
bool EscapeCancelsEdit(TDataLink &link, const QEvent *event);

} // namespace zel
