#include <zel/platform/core/ClassRegistry.h>
#include <zel/platform/core/TMemoryStream.h>
#include <zel/platform/core/private/PropertyInfo.h>
#include <zel/tools/KQTextFile.h>

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <memory>

namespace zel {
namespace {

// Records the calls of the virtual setters a stream makes while it loads an instance.
class TRecordingTextFile : public KQTextFile
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit TRecordingTextFile(zel::TComponent *AOwner)
        : KQTextFile(AOwner)
    {}
    void SetpathFileName(const QString &path) override
    {
        Calls.append(QStringLiteral("pathFileName, KeepOpen %1").arg(KeepOpen()));
        KQTextFile::SetpathFileName(path);
    }
    void SetMaxLines(qint32 limit) override
    {
        Calls.append(QStringLiteral("MaxLines %1").arg(limit));
        KQTextFile::SetMaxLines(limit);
    }
    QStringList Calls;
};

QByteArray OnDisk(const QString &path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

// The stored description of source, read back into a new instance.
template <class T> std::unique_ptr<T> Reloaded(T &source)
{
    TMemoryStream stream;
    stream.WriteComponent(&source);
    stream.SetPosition(0);
    std::unique_ptr<TComponent> loaded(stream.ReadComponent(nullptr));
    auto *typed = dynamic_cast<T *>(loaded.get());
    EXPECT_NE(typed, nullptr);
    if (typed)
        loaded.release();
    return std::unique_ptr<T>(typed);
}

TEST(KQTextFileLoad, StoresEveryPropertyButAnEmptyPath)
{
    QStringList names;
    for (const QMetaProperty &property : PublishedProperties(KQTextFile::staticMetaObject))
        names.append(QString::fromLatin1(property.name()));
    EXPECT_EQ(names.mid(names.indexOf(QStringLiteral("Tag")) + 1),
              (QStringList{"pathFileName", "KeepOpen", "OpenOnFirstLine", "MaxLines"}));

    QTemporaryDir directory;
    KQTextFile log(nullptr);
    const QMetaObject &meta = KQTextFile::staticMetaObject;
    auto stored = [&](const char *name) {
        return IsStoredProperty(&log, meta.property(meta.indexOfProperty(name)));
    };
    // The values of a new instance are stored too: none of them is declared a default.
    EXPECT_FALSE(stored("pathFileName"));
    EXPECT_TRUE(stored("KeepOpen"));
    EXPECT_TRUE(stored("OpenOnFirstLine"));
    EXPECT_TRUE(stored("MaxLines"));
    log.SetpathFileName(directory.filePath("log.txt"));
    EXPECT_TRUE(stored("pathFileName"));
}

// The path is applied while KeepOpen still holds the constructor's True: a missing file is created
// and held open although the stored KeepOpen is False, until the first write closes it.
TEST(KQTextFileLoad, LoadedInstanceAppliesThePathBeforeKeepOpen)
{
    RegisterClass(&KQTextFile::staticMetaObject);
    QTemporaryDir directory;
    const QString path = directory.filePath("log.txt");
    KQTextFile source(nullptr);
    source.SetName(QStringLiteral("Log1"));
    source.SetpathFileName(path);
    source.SetKeepOpen(false);
    source.SetMaxLines(200000);
    source.SafeClose();
    ASSERT_TRUE(QFile::remove(path));

    std::unique_ptr<KQTextFile> log = Reloaded(source);
    ASSERT_TRUE(log);
    EXPECT_EQ(log->Name(), QStringLiteral("Log1"));
    EXPECT_EQ(log->pathFileName(), path);
    EXPECT_FALSE(log->KeepOpen());
    EXPECT_FALSE(log->OpenOnFirstLine());
    EXPECT_EQ(log->MaxLines(), 200000);
    EXPECT_EQ(log->CheckInterval(), 20);
    EXPECT_EQ(log->LinesSinceCheck(), 0);
    EXPECT_EQ(OnDisk(path), "");
    EXPECT_TRUE(log->TextFile().IsOpen());

    log->WriteText(QStringLiteral("a"), true);
    EXPECT_FALSE(log->TextFile().IsOpen());
    EXPECT_EQ(log->LinesSinceCheck(), 1);
    EXPECT_EQ(OnDisk(path), "a\r\n");

    // A stored path naming an existing file keeps its content and leaves it closed.
    std::unique_ptr<KQTextFile> again = Reloaded(source);
    ASSERT_TRUE(again);
    EXPECT_FALSE(again->TextFile().IsOpen());
    again->WriteText(QStringLiteral("b"), true);
    EXPECT_EQ(OnDisk(path), "a\r\nb\r\n");
}

TEST(KQTextFileLoad, StreamWritesThroughTheVirtualSettersInStoredOrder)
{
    RegisterClass(&TRecordingTextFile::staticMetaObject);
    QTemporaryDir directory;
    TRecordingTextFile source(nullptr);
    source.SetpathFileName(directory.filePath("log.txt"));
    source.SetKeepOpen(false);
    source.SetOpenOnFirstLine(true);
    source.SetMaxLines(-5);

    std::unique_ptr<TRecordingTextFile> log = Reloaded(source);
    ASSERT_TRUE(log);
    EXPECT_EQ(log->Calls, (QStringList{"pathFileName, KeepOpen 1", "MaxLines -5"}));
    EXPECT_TRUE(log->OpenOnFirstLine());
    EXPECT_FALSE(log->KeepOpen());
}

} // namespace
} // namespace zel

#include "KQTextFileLoadTest.moc"
