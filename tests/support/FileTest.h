#pragma once

#include <zel/platform/core/Exceptions.h>

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace zel::test {

// A test working with real files in a temporary directory of its own.
class FileTest : public testing::Test
{
protected:
    QString PathOf(const QString &name) const { return directory_.filePath(name); }

    static QByteArray OnDisk(const QString &path)
    {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        return file.readAll();
    }

    static void WriteDisk(const QString &path, const QByteArray &bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // The code of the EInOutError that action raises, or 0 when it raises none.
    static int CodeOf(const std::function<void()> &action, QString *message = nullptr)
    {
        try {
            action();
        } catch (const EInOutError &e) {
            if (message)
                *message = e.Message();
            return e.ErrorCode();
        }
        return 0;
    }

    QTemporaryDir directory_;
};

} // namespace zel::test
