/*
 * Builds the exact-count, size, copy and component operations of a stream on the virtual Read,
 * Write and Seek. Component images pass through a TWriter or TReader made for the one call.
 */
#include <zel/platform/core/TStream.h>

#include <zel/platform/core/Exceptions.h>
#include <zel/platform/core/TReader.h>
#include <zel/platform/core/TWriter.h>

namespace zel {

void TStream::ReadBuffer(void *buffer, qint64 count)
{
    if (count != 0 && Read(buffer, count) != count)
        throw EReadError(QStringLiteral("Stream read error"));
}

void TStream::WriteBuffer(const void *buffer, qint64 count)
{
    if (count != 0 && Write(buffer, count) != count)
        throw EWriteError(QStringLiteral("Stream write error"));
}

qint64 TStream::Size()
{
    // The size is found by seeking to the end, so the old position is saved first and restored
    // afterwards.
    const qint64 position = Seek(0, TSeekOrigin::soCurrent);
    const qint64 size = Seek(0, TSeekOrigin::soEnd);
    Seek(position, TSeekOrigin::soBeginning);
    return size;
}

void TStream::SetSize(qint64)
{
    throw EStreamError(QStringLiteral("This stream cannot change its size"));
}

qint64 TStream::CopyFrom(TStream &source, qint64 count)
{
    if (count == 0) {
        source.SetPosition(0);
        count = source.Size();
    }
    constexpr qint64 chunk = 64 * 1024;
    char buffer[chunk];
    qint64 copied = 0;
    while (copied < count) {
        // The last chunk is only what remains: 150000 bytes move as 65536, 65536 and 18928. A
        // source that ends early raises EReadError, with the earlier chunks already written.
        const qint64 n = qMin(chunk, count - copied);
        source.ReadBuffer(buffer, n);
        WriteBuffer(buffer, n);
        copied += n;
    }
    return copied;
}

void TStream::WriteComponent(TComponent *instance)
{
    TWriter writer(*this);
    writer.WriteDescendent(instance, nullptr);
}

TComponent *TStream::ReadComponent(TComponent *instance)
{
    TReader reader(*this);
    return reader.ReadRootComponent(instance);
}

} // namespace zel
