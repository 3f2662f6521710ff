/*
 * Implements a growable byte buffer with a single position shared by reading and writing. The load
 * and save methods move the whole content, and the file variants just open a TFileStream and hand
 * it to the stream variants.
 */
#include <zel/platform/core/TMemoryStream.h>

#include <zel/platform/core/Exceptions.h>
#include <zel/platform/core/TFileStream.h>

#include <cstring>

namespace zel {

TMemoryStream::TMemoryStream(QByteArray bytes)
    : data_(std::move(bytes))
{}

qint64 TMemoryStream::Read(void *buffer, qint64 count)
{
    // Covers a position past the end, where the subtraction below would turn negative.
    if (count <= 0 || position_ >= data_.size())
        return 0;
    const qint64 n = qMin(count, data_.size() - position_);
    std::memcpy(buffer, data_.constData() + position_, size_t(n));
    position_ += n;
    return n;
}

qint64 TMemoryStream::Write(const void *buffer, qint64 count)
{
    if (count <= 0)
        return 0;
    // With 10 bytes held, writing 5 at position 8 gives end 13: two bytes are overwritten and
    // three appended.
    const qint64 end = position_ + count;
    if (end > data_.size())
        data_.resize(end);
    std::memcpy(data_.data() + position_, buffer, size_t(count));
    position_ = end;
    return count;
}

qint64 TMemoryStream::Seek(qint64 offset, TSeekOrigin origin)
{
    qint64 base = 0;
    if (origin == TSeekOrigin::soCurrent)
        base = position_;
    else if (origin == TSeekOrigin::soEnd)
        base = data_.size();
    const qint64 target = base + offset;
    if (target < 0)
        throw EStreamError(QStringLiteral("Seek before the start of a memory stream"));
    // May lie past the end; Read then returns 0.
    position_ = target;
    return position_;
}

void TMemoryStream::SetSize(qint64 size)
{
    if (size < 0)
        throw EStreamError(QStringLiteral("Negative stream size"));
    data_.resize(size);
    position_ = qMin(position_, size);
}

void TMemoryStream::Clear()
{
    data_.clear();
    position_ = 0;
}

void TMemoryStream::LoadFromStream(TStream &source)
{
    source.SetPosition(0);
    const qint64 size = source.Size();
    data_.resize(size);
    source.ReadBuffer(data_.data(), size);
    position_ = 0;
}

void TMemoryStream::SaveToStream(TStream &target)
{
    // Writes everything whatever position_ is, and leaves position_ unchanged.
    target.WriteBuffer(data_.constData(), data_.size());
}

void TMemoryStream::LoadFromFile(const QString &fileName)
{
    // A failed open throws before the buffer is touched, so the old content survives.
    TFileStream file(fileName, fmOpenRead | fmShareDenyWrite);
    LoadFromStream(file);
}

void TMemoryStream::SaveToFile(const QString &fileName)
{
    TFileStream file(fileName, fmCreate);
    SaveToStream(file);
}

} // namespace zel
