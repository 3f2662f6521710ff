#pragma once

#include <QString>

namespace zel::test {

// A file of tests/data, by its path below that folder.
QString DataFile(const QString &relativePath);

// The bytes of a file of tests/data.
QByteArray ReadDataFile(const QString &relativePath);

} // namespace zel::test
