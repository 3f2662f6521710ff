#pragma once

#include <QChar>
#include <QString>

namespace zel {

inline constexpr QChar PathDelim = u'/';

// True for a regular file (after following links), not for a directory.
bool FileExists(const QString &path);
bool DirectoryExists(const QString &path);

// Everything before the last delimiter, without it unless it is the root; empty for a bare name.
QString ExtractFileDir(const QString &path);
// Everything up to and including the last delimiter.
QString ExtractFilePath(const QString &path);
// Everything after the last delimiter.
QString ExtractFileName(const QString &path);

// Copies the bytes and the permission bits of source to target. When failIfExists is false an
// existing target is replaced in one step: the copy is written beside it, synced, then renamed
// over it, so a crash leaves either the old file or the whole new one. When failIfExists is true
// the copy appears under its name only if nothing was there (EEXIST otherwise), by the same
// route. Returns false with errno set (see GetLastError) on failure.
bool CopyFile(const QString &source, const QString &target, bool failIfExists);

// Returns false with errno set on failure.
bool DeleteFile(const QString &path);

} // namespace zel
