#pragma once

#include <zel/platform/core/TFiler.h>
#include <zel/platform/core/ValueType.h>

#include <QByteArray>
#include <QMetaProperty>
#include <QString>

namespace zel {

class TPersistent;

// Writes components in the binary stream format: values in the smallest tag that holds them.
class TWriter : public TFiler
{
public:
    explicit TWriter(TStream &stream);

    void WriteValue(TValueType value);
    void WriteInteger(qint64 value);
    void WriteBoolean(bool value);
    // ASCII up to 255 bytes as a short string, longer ASCII as a long string, others as UTF-8.
    void WriteString(const QString &value);
    // An identifier; False, True, nil and Null take their own tags.
    void WriteIdent(const QString &ident);
    void WriteFloat(long double value);
    void WriteSingle(float value);
    void WriteDouble(double value);
    void WriteDate(double value);
    // value in units, stored scaled by 10000 as a 64-bit integer.
    void WriteCurrency(qint64 scaledValue);
    void WriteBinary(const QByteArray &bytes);
    void WriteSet(const QStringList &idents);
    void WriteListBegin();
    void WriteListEnd();
    void WriteSignature();
    // A short string: a length byte and at most 255 bytes of UTF-8.
    void WriteStr(const QString &value);
    void WritePrefix(quint8 flags, int childPos);
    void WriteRawBytes(const void *bytes, qint64 count);

    // A whole component image: signature, the root, its properties and its children.
    void WriteDescendent(TComponent *root, TComponent *ancestor);
    void WriteRootComponent(TComponent *root) { WriteDescendent(root, nullptr); }
    // One child component inside a description: prefix, class, name, properties, children.
    void WriteComponent(TComponent *component);
    // The stored properties of instance: published ones, then those it defines itself.
    void WriteProperties(TPersistent *instance);

    void DefineProperty(const QString &name, const TReaderProc &readData,
                        const TWriterProc &writeData, bool hasData) override;
    void DefineBinaryProperty(const QString &name, const TStreamProc &readData,
                              const TStreamProc &writeData, bool hasData) override;

private:
    void WriteProperty(TPersistent *instance, const QMetaProperty &property);
    void WritePropertyName(const QString &name);
    void WriteCollection(class TCollection &collection);
    void WriteComponentData(TComponent *component);
    QString ReferenceName(TComponent *component) const;

    QString propertyPath_;
};

// The 10-byte x87 extended encoding of value, and back.
void EncodeExtended(long double value, unsigned char bytes[10]);
long double DecodeExtended(const unsigned char bytes[10]);

} // namespace zel
