#pragma once

#include <zel/platform/core/TStream.h>

#include <QString>
#include <functional>

namespace zel {

class TComponent;
class TReader;
class TWriter;

using TReaderProc = std::function<void(TReader &)>;
using TWriterProc = std::function<void(TWriter &)>;
using TStreamProc = std::function<void(TStream &)>;

// What reading and writing a component description share: the stream, the root, and the way a
// component declares properties of its own beside the published ones (DefineProperties).
class TFiler
{
public:
    explicit TFiler(TStream &stream)
        : stream_(stream)
    {}
    virtual ~TFiler() = default;
    TFiler(const TFiler &) = delete;
    TFiler &operator=(const TFiler &) = delete;

    TStream &Stream() { return stream_; }
    TComponent *Root() const { return root_; }
    void SetRoot(TComponent *root) { root_ = root; }

    // A property stored with a value of the stream format, read and written by the two procedures.
    virtual void DefineProperty(const QString &name, const TReaderProc &readData,
                                const TWriterProc &writeData, bool hasData) = 0;
    // A property stored as a block of bytes (tag vaBinary, 32-bit length, the bytes).
    virtual void DefineBinaryProperty(const QString &name, const TStreamProc &readData,
                                      const TStreamProc &writeData, bool hasData) = 0;

protected:
    TStream &stream_;
    TComponent *root_ = nullptr;
};

} // namespace zel
