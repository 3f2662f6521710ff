#pragma once

#include <zel/platform/core/TStream.h>

#include <QString>

namespace zel {

// Open modes: an access mode or'ed with a share mode, or fmCreate alone.
enum : quint16 {
    fmOpenRead = 0x0000,
    fmOpenWrite = 0x0001,
    fmOpenReadWrite = 0x0002,
    fmShareCompat = 0x0000,
    fmShareExclusive = 0x0010,
    fmShareDenyWrite = 0x0020,
    fmShareDenyRead = 0x0030,
    fmShareDenyNone = 0x0040,
    fmCreate = 0xFF00,
};

// A stream over a file. Share modes are kept with advisory locks, so they bind the file streams of
// every program that uses this class; compatibility and exclusive modes refuse any second stream.
class TFileStream : public TStream
{
public:
    TFileStream(const QString &fileName, quint16 mode);
    ~TFileStream() override;
    TFileStream(const TFileStream &) = delete;
    TFileStream &operator=(const TFileStream &) = delete;

    qint64 Read(void *buffer, qint64 count) override;
    qint64 Write(const void *buffer, qint64 count) override;
    qint64 Seek(qint64 offset, TSeekOrigin origin) override;
    void SetSize(qint64 size) override;

    const QString &FileName() const { return fileName_; }

private:
    QString fileName_;
    int fd_ = -1;
};

} // namespace zel
