/*
 * Loads a whole Qt resource into the memory stream on construction, so that later reads never
 * touch the resource file.
 */
#include <zel/platform/core/TResourceStream.h>

#include <zel/platform/core/Exceptions.h>

#include <QFile>

namespace zel {

QString TResourceStream::PathOf(const QString &resourceName)
{
    return QStringLiteral(":/resources/") + resourceName;
}

bool TResourceStream::Exists(const QString &resourceName)
{
    return QFile::exists(PathOf(resourceName));
}

TResourceStream::TResourceStream(const QString &resourceName)
{
    QFile file(PathOf(resourceName));
    if (!file.open(QIODevice::ReadOnly))
        throw EResNotFound(QStringLiteral("Resource %1 not found").arg(resourceName));
    Write(file.readAll().constData(), file.size());
    // Writing left the position at the end; reading has to start at the first byte.
    SetPosition(0);
}

} // namespace zel
