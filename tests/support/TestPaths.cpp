/*
 * Finds test data below a directory fixed at compile time; a file that cannot be opened throws, so
 * it cannot pass for an empty one.
 */
#include "TestPaths.h"

#include <QFile>
#include <stdexcept>

namespace zel::test {

QString DataFile(const QString &relativePath)
{
    return QStringLiteral(ZEL_TEST_DATA_DIR "/") + relativePath;
}

QByteArray ReadDataFile(const QString &relativePath)
{
    QFile file(DataFile(relativePath));
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("missing test data: " + relativePath.toStdString());
    return file.readAll();
}

} // namespace zel::test
