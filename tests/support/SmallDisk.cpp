/*
 * Mounts a tmpfs of the asked size over a temporary directory and unmounts it on destruction. A
 * failed step leaves its reason in unavailable_ and mounted_ false, and then the destructor has
 * nothing to unmount. Fill and Free work through one filler file inside that directory.
 */
#include "SmallDisk.h"

#include <QFile>
#include <QProcess>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

namespace zel::test {

namespace {

const QString fillerName = QStringLiteral(".filler");

// Waits without a time limit and returns an empty string on success, otherwise a message with the
// program's merged output.
QString Run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        return program + QStringLiteral(" failed: ") +
               QString::fromLocal8Bit(process.readAll()).trimmed() + process.errorString();
    return {};
}

} // namespace

SmallDisk::SmallDisk(int kilobytes)
{
    if (::geteuid() != 0) {
        unavailable_ = QStringLiteral("mounting a small tmpfs takes root");
        return;
    }
    if (!directory_.isValid()) {
        unavailable_ = QStringLiteral("no temporary directory");
        return;
    }
    unavailable_ = Run(QStringLiteral("mount"),
                       {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                        QStringLiteral("size=%1k").arg(kilobytes), QStringLiteral("tmpfs"),
                        directory_.path()});
    mounted_ = unavailable_.isEmpty();
}

SmallDisk::~SmallDisk()
{
    // This runs before directory_ is destroyed, so the temporary directory is removed after the
    // unmount. The -l detaches the mount even while a file on it is still open.
    if (mounted_)
        Run(QStringLiteral("umount"), {QStringLiteral("-l"), directory_.path()});
}

QString SmallDisk::PathOf(const QString &name) const
{
    return directory_.filePath(name);
}

void SmallDisk::Fill()
{
    const QByteArray path = QFile::encodeName(PathOf(fillerName));
    // Appending lets a second Fill go on from the end of the filler that is already there.
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0)
        return;
    const std::vector<char> block(4096, 'f');
    // Whole blocks first, then single bytes into the last part page.
    for (size_t size : {block.size(), size_t(1)})
        while (::write(fd, block.data(), size) > 0) {
        }
    ::close(fd);
}

void SmallDisk::Free()
{
    QFile::remove(PathOf(fillerName));
}

} // namespace zel::test
