/*
 * Serializes a component tree into a tagged, little-endian binary stream. WriteDescendent records
 * the root and emits the signature, then WriteComponent recurses: each component gives its class
 * name, its name, its properties, an end marker, its children and a second end marker. Which
 * properties go out, and in what form, is decided by PublishedProperties, IsStoredProperty and
 * KindOf; data that an object defines itself comes back in through DefineProperty and
 * DefineBinaryProperty. Two pieces of state steer the output: root_, which decides how references
 * are named, and propertyPath_, the dotted prefix put before the property names of nested objects.
 */
#include <zel/platform/core/TWriter.h>

#include <zel/platform/core/Exceptions.h>
#include <zel/platform/core/TCollection.h>
#include <zel/platform/core/TCollectionItem.h>
#include <zel/platform/core/TComponent.h>
#include <zel/platform/core/TMemoryStream.h>
#include <zel/platform/core/TNotifyEvent.h>
#include <zel/platform/core/private/PropertyInfo.h>

#include <QMetaEnum>
#include <QtEndian>
#include <cstring>

namespace zel {

namespace {

// True for an empty string too, so WriteString stores one as vaString with a length byte of 0.
bool isAscii(const QString &value)
{
    for (QChar c : value)
        if (c.unicode() > 0x7F)
            return false;
    return true;
}

// Unsigned 32-bit and narrower values are stored as the signed 32-bit integer of the same bits.
qint64 storedInteger(QMetaType type, qint64 value)
{
    // An unsigned 32-bit 4294967295 becomes -1 here, which WriteInteger then stores in one byte
    // after its tag instead of as a vaInt64. Types wider than four bytes keep their value.
    if (type.sizeOf() <= 4 && value > std::numeric_limits<qint32>::max())
        return qint32(quint32(value));
    return value;
}

} // namespace

TWriter::TWriter(TStream &stream)
    : TFiler(stream)
{}

void TWriter::WriteRawBytes(const void *bytes, qint64 count)
{
    stream_.WriteBuffer(bytes, count);
}

void TWriter::WriteValue(TValueType value)
{
    const quint8 tag = quint8(value);
    WriteRawBytes(&tag, 1);
}

void TWriter::WriteInteger(qint64 value)
{
    // The ranges are signed and tried from the narrowest up: 127 goes out as the bytes 02 7F,
    // while 128 already needs vaInt16 and goes out as 03 80 00. Multi-byte values are put into
    // little-endian order first, so the stream is the same on every host.
    if (value >= -128 && value <= 127) {
        WriteValue(TValueType::vaInt8);
        const qint8 v = qint8(value);
        WriteRawBytes(&v, 1);
    } else if (value >= -32768 && value <= 32767) {
        WriteValue(TValueType::vaInt16);
        const qint16 v = qToLittleEndian(qint16(value));
        WriteRawBytes(&v, 2);
    } else if (value >= std::numeric_limits<qint32>::min() &&
               value <= std::numeric_limits<qint32>::max()) {
        WriteValue(TValueType::vaInt32);
        const qint32 v = qToLittleEndian(qint32(value));
        WriteRawBytes(&v, 4);
    } else {
        WriteValue(TValueType::vaInt64);
        const qint64 v = qToLittleEndian(value);
        WriteRawBytes(&v, 8);
    }
}

void TWriter::WriteBoolean(bool value)
{
    WriteValue(value ? TValueType::vaTrue : TValueType::vaFalse);
}

void TWriter::WriteString(const QString &value)
{
    // Pure ASCII has one byte per character, so the character count decides between the forms: 255
    // characters still take the one-byte length, 256 take vaLString with a four-byte length.
    if (isAscii(value)) {
        const QByteArray bytes = value.toLatin1();
        if (bytes.size() <= 255) {
            WriteValue(TValueType::vaString);
            const quint8 length = quint8(bytes.size());
            WriteRawBytes(&length, 1);
        } else {
            WriteValue(TValueType::vaLString);
            const qint32 length = qToLittleEndian(qint32(bytes.size()));
            WriteRawBytes(&length, 4);
        }
        WriteRawBytes(bytes.constData(), bytes.size());
        return;
    }
    // A single non-ASCII character sends the whole text here, however short it is. The length
    // counts UTF-8 bytes, not characters: "é" is stored with length 2.
    const QByteArray bytes = value.toUtf8();
    WriteValue(TValueType::vaUTF8String);
    const qint32 length = qToLittleEndian(qint32(bytes.size()));
    WriteRawBytes(&length, 4);
    WriteRawBytes(bytes.constData(), bytes.size());
}

// Case is ignored when matching the four special words, so "NIL" gives vaNil and loses its
// spelling. Other identifiers keep theirs and must pass the 255-byte limit of WriteStr.
void TWriter::WriteIdent(const QString &ident)
{
    if (ident.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        WriteValue(TValueType::vaFalse);
    else if (ident.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        WriteValue(TValueType::vaTrue);
    else if (ident.compare(QLatin1String("nil"), Qt::CaseInsensitive) == 0)
        WriteValue(TValueType::vaNil);
    else if (ident.compare(QLatin1String("Null"), Qt::CaseInsensitive) == 0)
        WriteValue(TValueType::vaNull);
    else {
        WriteValue(TValueType::vaIdent);
        WriteStr(ident);
    }
}

// Takes ten bytes after the tag whatever the size of long double on the host, because
// EncodeExtended lays out the bytes rather than the compiler.
void TWriter::WriteFloat(long double value)
{
    WriteValue(TValueType::vaExtended);
    unsigned char bytes[10];
    EncodeExtended(value, bytes);
    WriteRawBytes(bytes, 10);
}

void TWriter::WriteSingle(float value)
{
    WriteValue(TValueType::vaSingle);
    quint32 bits;
    // The bits are copied into an integer before any byte swap. A swapped pattern held in a float
    // could be an invalid number that the processor alters when it is moved.
    std::memcpy(&bits, &value, 4);
    bits = qToLittleEndian(bits);
    WriteRawBytes(&bits, 4);
}

void TWriter::WriteDouble(double value)
{
    WriteValue(TValueType::vaDouble);
    quint64 bits;
    std::memcpy(&bits, &value, 8);
    bits = qToLittleEndian(bits);
    WriteRawBytes(&bits, 8);
}

// Laid out exactly as WriteDouble does it; the tag alone tells a date from a plain number.
void TWriter::WriteDate(double value)
{
    WriteValue(TValueType::vaDate);
    quint64 bits;
    std::memcpy(&bits, &value, 8);
    bits = qToLittleEndian(bits);
    WriteRawBytes(&bits, 8);
}

// No scaling happens here: the caller passes 125000 for an amount of 12.5.
void TWriter::WriteCurrency(qint64 scaledValue)
{
    WriteValue(TValueType::vaCurrency);
    const qint64 v = qToLittleEndian(scaledValue);
    WriteRawBytes(&v, 8);
}

void TWriter::WriteBinary(const QByteArray &bytes)
{
    WriteValue(TValueType::vaBinary);
    const qint32 length = qToLittleEndian(qint32(bytes.size()));
    WriteRawBytes(&length, 4);
    WriteRawBytes(bytes.constData(), bytes.size());
}

// The names follow one another without a count, and an empty name ends them. A set of a and b is
// 0B 01 61 01 62 00, and an empty set is 0B 00. An empty string inside idents would therefore look
// like the end of the set.
void TWriter::WriteSet(const QStringList &idents)
{
    WriteValue(TValueType::vaSet);
    for (const QString &ident : idents)
        WriteStr(ident);
    WriteStr(QString());
}

void TWriter::WriteListBegin()
{
    WriteValue(TValueType::vaList);
}

// The marker is a single zero byte. After a property list it stands where the length byte of the
// next name would be, so a property name must never be empty.
void TWriter::WriteListEnd()
{
    WriteValue(TValueType::vaNull);
}

void TWriter::WriteSignature()
{
    WriteRawBytes("TPF0", 4);
}

void TWriter::WriteStr(const QString &value)
{
    const QByteArray bytes = value.toUtf8();
    // The limit applies to the encoded bytes: 128 times "é" makes 256 bytes and is refused. For a
    // nested property the dotted path counts as well. The check comes before any output, so a
    // refused name leaves no partial string in the stream.
    if (bytes.size() > 255)
        throw EWriteError(QStringLiteral("Name too long for a component stream: %1").arg(value));
    const quint8 length = quint8(bytes.size());
    WriteRawBytes(&length, 1);
    WriteRawBytes(bytes.constData(), bytes.size());
}

// Flags of 0 write nothing at all, since the prefix is optional. With ffChildPos the byte is F2,
// and the position follows as a tagged integer.
void TWriter::WritePrefix(quint8 flags, int childPos)
{
    if (flags == 0)
        return;
    const quint8 prefix = 0xF0 | flags;
    WriteRawBytes(&prefix, 1);
    if (flags & ffChildPos)
        WriteInteger(childPos);
}

void TWriter::WriteDescendent(TComponent *root, TComponent *)
{
    // Has to be set before WriteComponent runs, because GetChildren receives it and ReferenceName
    // compares owners with it.
    root_ = root;
    WriteSignature();
    WriteComponent(root);
}

void TWriter::WriteComponent(TComponent *component)
{
    component->Include(csWriting);
    // The state flag must come off on failure too, or the component would go on claiming to be
    // written after the exception has left. Parents stay flagged while their children are written,
    // as the recursion runs inside this block.
    try {
        WriteComponentData(component);
    } catch (...) {
        component->Exclude(csWriting);
        throw;
    }
    component->Exclude(csWriting);
}

void TWriter::WriteComponentData(TComponent *component)
{
    // A length byte of 0xF0 or more would read back as a child's prefix.
    if (component->ClassName().toUtf8().size() >= 0xF0)
        throw EWriteError(QStringLiteral("Class name too long for a component stream: %1")
                              .arg(component->ClassName()));
    // A childless TFoo named A without stored properties becomes 04 "TFoo" 01 "A" 00 00. Both end
    // markers are written even when their lists are empty; the first closes the properties, the
    // second the children.
    WriteStr(component->ClassName());
    WriteStr(component->Name());
    WriteProperties(component);
    WriteListEnd();
    component->GetChildren([this](TComponent *child) { WriteComponent(child); }, root_);
    WriteListEnd();
}

void TWriter::WriteProperties(TPersistent *instance)
{
    // The meta-object is that of the actual class, so properties added by subclasses are included.
    // DefineProperties comes last and calls back into this writer.
    for (const QMetaProperty &property : PublishedProperties(*instance->metaObject()))
        WriteProperty(instance, property);
    instance->DefineProperties(*this);
}

// With a path of "Font." the property Size is written as "Font.Size"; directly on a component the
// path is empty.
void TWriter::WritePropertyName(const QString &name)
{
    WriteStr(propertyPath_ + name);
}

void TWriter::WriteProperty(TPersistent *instance, const QMetaProperty &property)
{
    const TPropertyKind kind = KindOf(property);
    if (kind == TPropertyKind::Unsupported) {
        // A property declared as not stored may have any type. For others an unknown type raises
        // an error, as skipping it would lose the value silently.
        if (!property.isStored())
            return;
        throw EWriteError(QStringLiteral("Property %1.%2 has a type the stream cannot hold")
                              .arg(instance->ClassName(), QString::fromLatin1(property.name())));
    }
    if (!IsStoredProperty(instance, property))
        return;
    const QString name = QString::fromLatin1(property.name());
    const QVariant value = property.read(instance);
    // Each case writes the name itself, and only once it is sure that a value follows. A name
    // without a value would make a reader take the next name for the value.
    switch (kind) {
    case TPropertyKind::Integer: {
        const qint64 number = IntegerFromVariant(value).value_or(0);
        WritePropertyName(name);
        // The lookup gets the number before storedInteger remaps it, so constants registered for
        // an unsigned type are matched by their unsigned value.
        if (const auto ident = IntToIdent(property.metaType(), number))
            WriteIdent(*ident);
        else
            WriteInteger(storedInteger(property.metaType(), number));
        break;
    }
    case TPropertyKind::Boolean:
        WritePropertyName(name);
        WriteBoolean(value.toBool());
        break;
    case TPropertyKind::Float:
        WritePropertyName(name);
        WriteFloat(value.toDouble());
        break;
    case TPropertyKind::String:
    case TPropertyKind::Char:
        WritePropertyName(name);
        WriteString(value.toString());
        break;
    case TPropertyKind::Enumeration: {
        const QMetaEnum enumerator = property.enumerator();
        const char *key = enumerator.valueToKey(int(IntegerFromVariant(value).value_or(0)));
        WritePropertyName(name);
        // A value that no key of the enumeration names is kept as a plain number.
        if (key != nullptr)
            WriteIdent(QString::fromLatin1(key));
        else
            WriteInteger(IntegerFromVariant(value).value_or(0));
        break;
    }
    case TPropertyKind::Set:
        WritePropertyName(name);
        WriteSet(SetToIdents(property.enumerator(), IntegerFromVariant(value).value_or(0)));
        break;
    case TPropertyKind::Event:
        WritePropertyName(name);
        WriteIdent(QString::fromLatin1(value.value<TNotifyEvent>().MethodName()));
        break;
    case TPropertyKind::Component:
        WritePropertyName(name);
        // The static cast relies on KindOf, which answers Component only for pointer types that
        // derive from TComponent.
        WriteIdent(ReferenceName(static_cast<TComponent *>(value.value<QObject *>())));
        break;
    case TPropertyKind::Collection:
        if (auto *collection = qobject_cast<TCollection *>(value.value<QObject *>())) {
            WritePropertyName(name);
            WriteCollection(*collection);
        }
        break;
    case TPropertyKind::Persistent:
        if (auto *object = qobject_cast<TPersistent *>(value.value<QObject *>())) {
            // The nested object has no value of its own in the stream: its properties are written
            // flat under a longer prefix, such as "A.B.Size" at the second level. The old prefix
            // is put back so that the next sibling is not written under it.
            const QString saved = propertyPath_;
            propertyPath_ += name + u'.';
            WriteProperties(object);
            propertyPath_ = saved;
        }
        break;
    // Neither kind writes anything; Unsupported has already returned or thrown above.
    case TPropertyKind::Field:
    case TPropertyKind::Unsupported:
        break;
    }
}

void TWriter::WriteCollection(TCollection &collection)
{
    WriteValue(TValueType::vaCollection);
    const QString saved = propertyPath_;
    // Names inside an item are relative to that item, so the outer prefix is set aside. The caller
    // must write the collection's own name before this, while the prefix still holds.
    propertyPath_.clear();
    for (int i = 0; i < collection.Count(); ++i) {
        // Each item is a list of its own, and one more end marker closes the collection. Two items
        // without stored properties give 0E 01 00 01 00 00, an empty collection 0E 00.
        WriteListBegin();
        WriteProperties(collection.Items(i));
        WriteListEnd();
    }
    propertyPath_ = saved;
    WriteListEnd();
}

// A component of another owner is qualified with that owner's name, as in "Data1.Table1"; further
// levels of ownership are not included. The component must not be null, as its owner is read.
QString TWriter::ReferenceName(TComponent *component) const
{
    if (component == root_ || component->Owner() == root_ || component->Owner() == nullptr)
        return component->Name();
    return component->Owner()->Name() + u'.' + component->Name();
}

void TWriter::DefineProperty(const QString &name, const TReaderProc &, const TWriterProc &writeData,
                             bool hasData)
{
    if (!hasData || !writeData)
        return;
    // The callback has to write a complete value, because whatever follows it in the stream is
    // taken as the next name or the end of the list.
    WritePropertyName(name);
    writeData(*this);
}

void TWriter::DefineBinaryProperty(const QString &name, const TStreamProc &,
                                   const TStreamProc &writeData, bool hasData)
{
    if (!hasData || !writeData)
        return;
    // The data is collected first because its length precedes it in the stream. It also means that
    // an exception from writeData leaves no name behind without a value.
    TMemoryStream data;
    writeData(data);
    WritePropertyName(name);
    WriteBinary(data.Bytes());
}

} // namespace zel
