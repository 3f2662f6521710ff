/*
 * Small path and file helpers over the platform layer: a failed copy becomes an Exception, while a
 * failed size query becomes a plain 0.
 */
#include <zel/tools/FileFunctions.h>

#include <zel/platform/core/Exceptions.h>
#include <zel/platform/core/FileUtils.h>
#include <zel/platform/core/SysError.h>
#include <zel/platform/core/TFileStream.h>

#include <exception>

namespace zel {

QString JoinPath(const QString &directory, const QString &fileName)
{
    // back() below needs at least one character, and a separator put before the name would turn a
    // relative path into one from the root.
    if (directory.isEmpty())
        return fileName;
    const QChar separator = directory.contains(u'\\')  ? QChar(u'\\')
                            : directory.contains(u'/') ? QChar(u'/')
                                                       : PathDelim;
    if (directory.back() == separator)
        return directory + fileName;
    return directory + separator + fileName;
}

void FileCopy(const QString &source, const QString &target, bool overwrite)
{
    if (source == target)
        return;
    // The last argument asks the copy to fail on an existing target, hence the negation.
    if (!CopyFile(source, target, !overwrite))
        throw Exception(SysErrorMessage(GetLastError()));
}

qint64 FileSizeOf(const QString &path)
{
    try {
        TFileStream stream(path, fmOpenRead | fmShareCompat);
        return stream.Size();
    } catch (const std::exception &) {
        // The caller cannot tell this 0 from that of an empty file.
        return 0;
    }
}

} // namespace zel
