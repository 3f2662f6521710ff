#pragma once

#include <zel/platform/core/ClassRegistry.h>
#include <zel/platform/core/CodePage.h>
#include <zel/platform/core/TFiler.h>
#include <zel/platform/core/ValueType.h>

#include <QByteArray>
#include <QList>
#include <QMetaProperty>
#include <QString>
#include <QStringList>

namespace zel {

class TPersistent;
class TCollection;
class TNotifyEvent;

// Reads the binary component stream. Every read is checked against the stream's end; a
// malformed stream raises EReadError saying what was expected at which byte.
class TReader : public TFiler
{
public:
    explicit TReader(TStream &stream);
    ~TReader() override;

    TValueType ReadValue();
    TValueType NextValue();
    void CheckValue(TValueType expected);
    bool EndOfList();
    void ReadListBegin();
    void ReadListEnd();
    void SkipValue();

    qint32 ReadInteger();
    qint64 ReadInt64();
    bool ReadBoolean();
    // Any float tag, or an integer.
    long double ReadFloat();
    // A currency value scaled by 10000.
    qint64 ReadCurrency();
    // The code page of short and long strings that are not valid UTF-8; Windows-1252 unless set.
    void SetCodePage(const CodePage &codePage) { codePage_ = codePage; }
    // Any string tag; short and long strings are UTF-8 when valid, else in the code page.
    QString ReadString();
    // An identifier, or False, True, nil or Null.
    QString ReadIdent();
    QByteArray ReadBinary();
    // The members of a set value (after its tag).
    QStringList ReadSetMembers();
    void ReadSignature();
    void ReadPrefix(quint8 &flags, qint32 &childPos);
    // A short string: a length byte and that many bytes.
    QString ReadStr();

    // The byte offset in the stream of the next byte to read.
    qint64 Offset();
    [[noreturn]] void Error(const QString &what);

    // Reads a whole image into root, or into a new instance of the class it names when root is
    // null (with no owner). Fixes up references and calls Loaded once everything is read.
    TComponent *ReadRootComponent(TComponent *root);

    void DefineProperty(const QString &name, const TReaderProc &readData,
                        const TWriterProc &writeData, bool hasData) override;
    void DefineBinaryProperty(const QString &name, const TStreamProc &readData,
                              const TStreamProc &writeData, bool hasData) override;

private:
    struct Fixup
    {
        TPersistent *instance;
        QMetaProperty property;
        QString name;
    };
    // The handler of an event fixup: the root's method of that name. Raises EReadError naming
    // the form, the component, the event and the method when the root has none.
    TNotifyEvent BindEvent(const Fixup &fixup) const;

    void ReadRaw(void *buffer, qint64 count, const char *what);
    quint8 ReadByte(const char *what);
    QByteArray ReadBytes(qint64 count, const char *what);
    void CheckAvailable(qint64 count, const char *what);
    QString DecodeText(const QByteArray &bytes) const;

    void ReadComponentBody(TComponent *component);
    TComponent *ReadChild(TComponent *parent);
    TComponentClass FindComponentClass(const QString &className) const;
    void ReadProperty(TPersistent *instance);
    void ReadPropertyValue(TPersistent *instance, const QMetaProperty &property,
                           const QString &path);
    void ReadCollection(TCollection &collection);
    void ResolveFixups();

    TComponent *owner_ = nullptr;
    TComponent *parent_ = nullptr;
    QList<TComponent *> loaded_;
    QList<Fixup> fixups_;
    QString pendingName_;
    bool pendingFound_ = false;
    qint64 size_ = -1;
    int depth_ = 0;
    CodePage codePage_;
};

} // namespace zel
