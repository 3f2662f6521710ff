#include <support/SmallDisk.h>
#include <zel/platform/core/Exceptions.h>
#include <zel/tools/KQTextFile.h>

#include <gtest/gtest.h>

#include <QFile>
#include <set>

namespace zel {
namespace {

QString Line(int n)
{
    return QStringLiteral("F %1 ").arg(n, 8, 10, QChar(u'0')) +
           QString(30 + n % 150, QChar(u'a' + n % 26));
}

// The log fills the disk: the write that does not fit raises, writing resumes once space is
// freed, and the file holds every line whose write returned, whole and on a line of its own. A
// line cut short by the full disk stands alone, never joined to the next one.
TEST(KQTextFileDiskFullTest, AFullDiskTearsNoReturnedLine)
{
    for (bool keepOpen : {true, false}) {
        SCOPED_TRACE(testing::Message() << "keep open " << keepOpen);
        test::SmallDisk disk(64);
        if (!disk.Unavailable().isEmpty())
            GTEST_SKIP() << disk.Unavailable().toStdString();
        const QString path = disk.PathOf("app.log");
        KQTextFile log(nullptr);
        log.SetKeepOpen(keepOpen);
        log.SetpathFileName(path);
        std::set<int> returned;
        int n = 0;
        for (; n < 20; ++n) {
            log.WriteText(Line(n), true);
            returned.insert(n);
        }
        disk.Fill();
        int failures = 0;
        for (; failures < 3; ++n) {
            try {
                log.WriteText(Line(n), true);
                returned.insert(n);
            } catch (const EInOutError &) {
                ++failures;
            }
        }
        disk.Free();
        for (const int end = n + 20; n < end; ++n) {
            log.WriteText(Line(n), true);
            returned.insert(n);
        }
        log.SafeClose();

        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray content = file.readAll();
        ASSERT_TRUE(content.endsWith("\r\n"));
        std::set<int> found;
        for (const QByteArray &piece : content.chopped(2).split('\n')) {
            const QString text = QString::fromUtf8(piece.endsWith('\r') ? piece.chopped(1) : piece);
            const int number = text.mid(2, 8).toInt();
            if (text == Line(number)) {
                EXPECT_TRUE(found.insert(number).second) << "line " << number << " twice";
                continue;
            }
            bool partOfAFailedWrite = false;
            for (int k = 0; k < n; ++k)
                partOfAFailedWrite =
                    partOfAFailedWrite || (returned.count(k) == 0 && Line(k).startsWith(text));
            EXPECT_TRUE(partOfAFailedWrite)
                << "a returned line torn or two lines joined: " << text.toStdString();
        }
        for (int number : returned)
            EXPECT_EQ(found.count(number), 1u) << "line " << number << " returned but is missing";
    }
}

} // namespace
} // namespace zel
