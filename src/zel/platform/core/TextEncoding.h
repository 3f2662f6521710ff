#pragma once

#include <QByteArray>
#include <QString>

namespace zel {

// Text of a stream or file written elsewhere: UTF-8 when the bytes are valid UTF-8, else the
// Windows ANSI code page (Windows-1252) in which older descriptions were written.
QString DecodeUtf8OrAnsi(const QByteArray &bytes);

QString DecodeWindows1252(const QByteArray &bytes);

} // namespace zel
