#pragma once

#include <QtGlobal>

namespace zel {

class TComponent;

enum class TSeekOrigin { soBeginning, soCurrent, soEnd };

// A sequence of bytes with a position. Read and Write move as many bytes as they can and say how
// many; ReadBuffer and WriteBuffer raise when the whole count cannot be moved.
class TStream
{
public:
    virtual ~TStream() = default;

    virtual qint64 Read(void *buffer, qint64 count) = 0;
    virtual qint64 Write(const void *buffer, qint64 count) = 0;
    virtual qint64 Seek(qint64 offset, TSeekOrigin origin) = 0;

    void ReadBuffer(void *buffer, qint64 count);
    void WriteBuffer(const void *buffer, qint64 count);

    qint64 Position() { return Seek(0, TSeekOrigin::soCurrent); }
    void SetPosition(qint64 position) { Seek(position, TSeekOrigin::soBeginning); }
    virtual qint64 Size();
    virtual void SetSize(qint64 size);

    // Copies count bytes from the source's position; a count of 0 copies the whole source from its
    // start. Returns the number of bytes copied.
    qint64 CopyFrom(TStream &source, qint64 count);

    // One complete component image ("TPF0", class, name, properties, children) at the position.
    void WriteComponent(TComponent *instance);
    // Reads the image at the position into instance, or, when instance is null, into a new object
    // of the registered class the image names, with no owner. Returns the object read.
    TComponent *ReadComponent(TComponent *instance);
};

} // namespace zel
