#pragma once

#include <QByteArray>
#include <QString>

namespace zel {

// The Windows ANSI code page of Western systems, in which older descriptions were written.
QString DecodeWindows1252(const QByteArray &bytes);

} // namespace zel
