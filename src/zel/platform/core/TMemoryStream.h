/*
 * Declares a stream whose content is one QByteArray and whose position is a plain offset into it,
 * so it needs no file or other outside resource.
 */
#pragma once

#include <zel/platform/core/TStream.h>

#include <QByteArray>
#include <QString>

namespace zel {

// A stream held in memory.
class TMemoryStream : public TStream
{
public:
    TMemoryStream() = default;
    explicit TMemoryStream(QByteArray bytes);

    qint64 Read(void *buffer, qint64 count) override;
    qint64 Write(const void *buffer, qint64 count) override;
    qint64 Seek(qint64 offset, TSeekOrigin origin) override;
    qint64 Size() override { return data_.size(); }
    void SetSize(qint64 size) override;

    void Clear();
    const QByteArray &Bytes() const { return data_; }
    // Valid only until the content next changes, because growing may move the buffer.
    const char *Memory() const { return data_.constData(); }

    void LoadFromStream(TStream &source);
    void SaveToStream(TStream &target);
    void LoadFromFile(const QString &fileName);
    void SaveToFile(const QString &fileName);

private:
    QByteArray data_;
    // Can exceed data_.size() after Seek.
    qint64 position_ = 0;
};

} // namespace zel
