#pragma once

#include <QString>

namespace zel {

// The directory and the file name joined by the directory's own separator: "\" when it holds
// one, else "/"; a directory with neither gets PathDelim. No separator is added when the
// directory already ends with the chosen one; an empty directory gives the file name alone.
QString JoinPath(const QString &directory, const QString &fileName);

// Copies source to target; an existing target is replaced only when overwrite is true. Names that
// are the same text leave everything as it is. A failure raises Exception with the system's text.
void FileCopy(const QString &source, const QString &target, bool overwrite);

// The size in bytes of the file, or 0 when it cannot be opened for reading without sharing.
qint64 FileSizeOf(const QString &path);

} // namespace zel
