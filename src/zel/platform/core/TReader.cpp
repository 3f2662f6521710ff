/*
 * Parses the tagged binary component format and builds or fills a component tree from it.
 * ReadRootComponent checks the signature and header, then ReadComponentBody reads a property list
 * and a child list, recursing through ReadChild. ReadProperty follows a dotted name to its object
 * and either converts the value by property kind or lets the object read it through
 * DefineProperties. Component and method references are gathered in fixups_ and resolved once the
 * whole tree exists, because they may name something that comes later in the stream.
 */
#include <zel/platform/core/TReader.h>

#include <zel/platform/core/Exceptions.h>
#include <zel/platform/core/TCollection.h>
#include <zel/platform/core/TCollectionItem.h>
#include <zel/platform/core/TComponent.h>
#include <zel/platform/core/TMemoryStream.h>
#include <zel/platform/core/TNotifyEvent.h>
#include <zel/platform/core/TWriter.h>
#include <zel/platform/core/private/PropertyInfo.h>

#include <QMetaEnum>
#include <QStringDecoder>
#include <QtEndian>
#include <cfloat>
#include <cmath>
#include <cstring>

namespace zel {

namespace {

// Deeper nesting than this is taken for a damaged or hostile stream.
constexpr int MaxNesting = 200;

QString tagName(TValueType value)
{
    // Indexed by the tag's numeric value, so the order has to follow TValueType and a new tag
    // needs its text at the matching place.
    static const char *const names[] = {"the end of a list",
                                        "a list",
                                        "an 8-bit integer",
                                        "a 16-bit integer",
                                        "a 32-bit integer",
                                        "an extended float",
                                        "a string",
                                        "an identifier",
                                        "False",
                                        "True",
                                        "binary data",
                                        "a set",
                                        "a long string",
                                        "nil",
                                        "a collection",
                                        "a single float",
                                        "a currency value",
                                        "a date",
                                        "a wide string",
                                        "a 64-bit integer",
                                        "a UTF-8 string",
                                        "a double float"};
    const auto tag = quint8(value);
    // The tag comes straight from the stream and can be any byte, so it is checked before it
    // indexes the table.
    if (tag <= MaxValueType)
        return QString::fromLatin1(names[tag]);
    return QStringLiteral("the unknown value tag %1").arg(tag);
}

bool isInteger(TValueType value)
{
    return value == TValueType::vaInt8 || value == TValueType::vaInt16 ||
           value == TValueType::vaInt32 || value == TValueType::vaInt64;
}

// A finite value beyond the range of double, such as 1e400, becomes an infinity of the same sign,
// since C++ leaves the direct conversion undefined. Infinities and NaN pass through unchanged.
double toDouble(long double value)
{
    if (std::isfinite(value) && std::fabs(value) > DBL_MAX)
        return value > 0 ? HUGE_VAL : -HUGE_VAL;
    return double(value);
}

// Counts one nesting level for the enclosing scope. The destructor takes it back even when an
// exception leaves the scope, so the counter shared by values, components and collections stays
// balanced.
struct NestingGuard
{
    explicit NestingGuard(int &depth)
        : depth_(depth)
    {
        ++depth_;
    }
    ~NestingGuard() { --depth_; }
    int &depth_;
};

} // namespace

// The stream's size is taken once here, and later length checks rely on it, so the stream must not
// change its length while it is being read.
TReader::TReader(TStream &stream)
    : TFiler(stream)
    , size_(stream.Size())
{}

TReader::~TReader() = default;

qint64 TReader::Offset()
{
    return stream_.Position();
}

// Always throws, which is why functions with a result may end in a call to it. The message carries
// the current position, so callers step back over a wrong tag first to make the offset point at
// it.
void TReader::Error(const QString &what)
{
    throw EReadError(QStringLiteral("%1 at byte %2").arg(what).arg(Offset()));
}

void TReader::CheckAvailable(qint64 count, const char *what)
{
    // Comparing with the remaining bytes, rather than adding count to the offset, cannot overflow.
    if (count < 0 || count > size_ - Offset())
        Error(QStringLiteral("Unexpected end of stream: %1 of %2 bytes does not fit")
                  .arg(QString::fromLatin1(what))
                  .arg(count));
}

void TReader::ReadRaw(void *buffer, qint64 count, const char *what)
{
    if (stream_.Read(buffer, count) != count)
        Error(QStringLiteral("Unexpected end of stream while reading %1")
                  .arg(QString::fromLatin1(what)));
}

quint8 TReader::ReadByte(const char *what)
{
    quint8 byte;
    ReadRaw(&byte, 1, what);
    return byte;
}

QByteArray TReader::ReadBytes(qint64 count, const char *what)
{
    // Checked before allocating, so a damaged length such as 0xFFFFFFFF is refused instead of
    // reserving gigabytes.
    CheckAvailable(count, what);
    QByteArray bytes(count, Qt::Uninitialized);
    ReadRaw(bytes.data(), count, what);
    return bytes;
}

TValueType TReader::ReadValue()
{
    return TValueType(ReadByte("a value tag"));
}

// Peeks by reading the tag and stepping back one byte, so the stream has to be seekable and the
// next read sees the same tag.
TValueType TReader::NextValue()
{
    const TValueType value = ReadValue();
    stream_.Seek(-1, TSeekOrigin::soCurrent);
    return value;
}

void TReader::CheckValue(TValueType expected)
{
    const TValueType found = ReadValue();
    if (found != expected) {
        stream_.Seek(-1, TSeekOrigin::soCurrent);
        Error(QStringLiteral("Expected %1 but found %2").arg(tagName(expected), tagName(found)));
    }
}

// Leaves the terminator in place for ReadListEnd. The peek also works where names follow instead
// of tags: the byte is then a name length, and only length 0 equals the terminator.
bool TReader::EndOfList()
{
    return NextValue() == TValueType::vaNull;
}

void TReader::ReadListBegin()
{
    CheckValue(TValueType::vaList);
}

void TReader::ReadListEnd()
{
    CheckValue(TValueType::vaNull);
}

// Accepts any of the four integer widths and widens with the sign: after the 16-bit tag, the bytes
// FE FF give 0xFFFE, which is -2.
qint64 TReader::ReadInt64()
{
    const TValueType value = ReadValue();
    switch (value) {
    case TValueType::vaInt8: {
        qint8 v;
        ReadRaw(&v, 1, "an 8-bit integer");
        return v;
    }
    case TValueType::vaInt16: {
        qint16 v;
        ReadRaw(&v, 2, "a 16-bit integer");
        return qFromLittleEndian(v);
    }
    case TValueType::vaInt32: {
        qint32 v;
        ReadRaw(&v, 4, "a 32-bit integer");
        return qFromLittleEndian(v);
    }
    case TValueType::vaInt64: {
        qint64 v;
        ReadRaw(&v, 8, "a 64-bit integer");
        return qFromLittleEndian(v);
    }
    default:
        stream_.Seek(-1, TSeekOrigin::soCurrent);
        Error(QStringLiteral("Expected an integer but found %1").arg(tagName(value)));
    }
}

qint32 TReader::ReadInteger()
{
    const qint64 value = ReadInt64();
    // The value is what counts, not its stored width: a 5 written with the 64-bit tag is accepted.
    if (value < std::numeric_limits<qint32>::min() || value > std::numeric_limits<qint32>::max())
        Error(QStringLiteral("The integer %1 does not fit in 32 bits").arg(value));
    return qint32(value);
}

bool TReader::ReadBoolean()
{
    const TValueType value = ReadValue();
    if (value == TValueType::vaTrue)
        return true;
    if (value == TValueType::vaFalse)
        return false;
    stream_.Seek(-1, TSeekOrigin::soCurrent);
    Error(QStringLiteral("Expected True or False but found %1").arg(tagName(value)));
}

long double TReader::ReadFloat()
{
    // Only peeked, because ReadInt64 and ReadCurrency consume the tag themselves.
    const TValueType value = NextValue();
    if (isInteger(value))
        return ReadInt64();
    // Currency is stored as an integer count of ten-thousandths: 12345 stands for 1.2345.
    if (value == TValueType::vaCurrency)
        return ReadCurrency() / 10000.0L;
    ReadValue();
    switch (value) {
    case TValueType::vaExtended: {
        unsigned char bytes[10];
        ReadRaw(bytes, 10, "an extended float");
        return DecodeExtended(bytes);
    }
    case TValueType::vaSingle: {
        quint32 bits;
        ReadRaw(&bits, 4, "a single float");
        // The byte order is corrected on the integer, and memcpy then reinterprets the bits
        // without breaking the aliasing rules.
        bits = qFromLittleEndian(bits);
        float v;
        std::memcpy(&v, &bits, 4);
        return v;
    }
    case TValueType::vaDouble:
    case TValueType::vaDate: {
        quint64 bits;
        ReadRaw(&bits, 8, "a double float");
        bits = qFromLittleEndian(bits);
        double v;
        std::memcpy(&v, &bits, 8);
        return v;
    }
    default:
        stream_.Seek(-1, TSeekOrigin::soCurrent);
        Error(QStringLiteral("Expected a number but found %1").arg(tagName(value)));
    }
}

qint64 TReader::ReadCurrency()
{
    CheckValue(TValueType::vaCurrency);
    qint64 v;
    ReadRaw(&v, 8, "a currency value");
    return qFromLittleEndian(v);
}

QString TReader::DecodeText(const QByteArray &bytes) const
{
    return codePage_.DecodeUtf8OrThis(bytes);
}

QString TReader::ReadString()
{
    const TValueType value = ReadValue();
    switch (value) {
    case TValueType::vaString:
        return DecodeText(ReadBytes(ReadByte("a string length"), "a string"));
    case TValueType::vaLString:
    case TValueType::vaUTF8String: {
        quint32 length;
        ReadRaw(&length, 4, "a string length");
        const QByteArray bytes = ReadBytes(qFromLittleEndian(length), "a string");
        // Only the tag vaUTF8String promises UTF-8; the other byte strings go through DecodeText
        // and its code page.
        if (value != TValueType::vaUTF8String)
            return DecodeText(bytes);
        // A leading U+FEFF is part of the text; QString::fromUtf8 would drop it as a BOM.
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless |
                                                         QStringDecoder::Flag::ConvertInitialBom);
        return decoder(bytes);
    }
    case TValueType::vaWString: {
        quint32 length;
        ReadRaw(&length, 4, "a wide string length");
        // Counts UTF-16 units, so 3 means 6 bytes. Holding it in 64 bits keeps the doubling below
        // from overflowing for large lengths.
        const qint64 characters = qFromLittleEndian(length);
        const QByteArray bytes = ReadBytes(characters * 2, "a wide string");
        QString text(characters, Qt::Uninitialized);
        for (qint64 i = 0; i < characters; ++i)
            text[i] = QChar(qFromLittleEndian<quint16>(bytes.constData() + 2 * i));
        return text;
    }
    default:
        stream_.Seek(-1, TSeekOrigin::soCurrent);
        Error(QStringLiteral("Expected a string but found %1").arg(tagName(value)));
    }
}

// Some words have tags of their own instead of being stored as text. Returning them as text lets
// callers treat every identifier alike, for instance by comparing a reference with "nil".
QString TReader::ReadIdent()
{
    const TValueType value = ReadValue();
    switch (value) {
    case TValueType::vaIdent:
        return ReadStr();
    case TValueType::vaFalse:
        return QStringLiteral("False");
    case TValueType::vaTrue:
        return QStringLiteral("True");
    case TValueType::vaNil:
        return QStringLiteral("nil");
    case TValueType::vaNull:
        return QStringLiteral("Null");
    default:
        stream_.Seek(-1, TSeekOrigin::soCurrent);
        Error(QStringLiteral("Expected an identifier but found %1").arg(tagName(value)));
    }
}

QByteArray TReader::ReadBinary()
{
    CheckValue(TValueType::vaBinary);
    quint32 length;
    ReadRaw(&length, 4, "a binary length");
    return ReadBytes(qFromLittleEndian(length), "binary data");
}

// Expects the set tag to be consumed already. The members follow as names, and a name of length 0
// ends them: the bytes 02 'A' 'b' 00 give one member, "Ab".
QStringList TReader::ReadSetMembers()
{
    QStringList members;
    for (;;) {
        const QString member = ReadStr();
        if (member.isEmpty())
            return members;
        members.append(member);
    }
}

void TReader::ReadSignature()
{
    char signature[4];
    ReadRaw(signature, 4, "the signature");
    if (std::memcmp(signature, "TPF0", 4) != 0) {
        // Steps back over the four bytes so the error names the place where the signature should
        // stand.
        stream_.Seek(-4, TSeekOrigin::soCurrent);
        Error(QStringLiteral("Invalid stream format: expected the signature TPF0"));
    }
}

void TReader::ReadPrefix(quint8 &flags, qint32 &childPos)
{
    flags = 0;
    childPos = 0;
    const quint8 byte = ReadByte("a component prefix");
    // The prefix is optional and recognised by its high four bits. A byte such as 0x07 is already
    // the length of the class name and is put back, while 0xF1 is a prefix with flags 1.
    if ((byte & 0xF0) != 0xF0) {
        stream_.Seek(-1, TSeekOrigin::soCurrent);
        return;
    }
    flags = byte & 0x0F;
    // The child position is present only when its flag is set, as an ordinary tagged integer
    // before the class name.
    if (flags & ffChildPos)
        childPos = ReadInteger();
}

QString TReader::ReadStr()
{
    const quint8 length = ReadByte("a name length");
    return DecodeText(ReadBytes(length, "a name"));
}

// Moves past exactly one value, including all it contains, by calling the typed readers and
// dropping their results. Their length and tag checks therefore apply to skipped data as well.
void TReader::SkipValue()
{
    NestingGuard guard(depth_);
    if (depth_ > MaxNesting)
        Error(QStringLiteral("Values nested too deeply"));
    const TValueType value = NextValue();
    switch (value) {
    case TValueType::vaNull:
    case TValueType::vaFalse:
    case TValueType::vaTrue:
    case TValueType::vaNil:
        ReadValue();
        return;
    case TValueType::vaList:
        ReadListBegin();
        while (!EndOfList())
            SkipValue();
        ReadListEnd();
        return;
    case TValueType::vaInt8:
    case TValueType::vaInt16:
    case TValueType::vaInt32:
    case TValueType::vaInt64:
        ReadInt64();
        return;
    case TValueType::vaExtended:
    case TValueType::vaSingle:
    case TValueType::vaDouble:
    case TValueType::vaDate:
    case TValueType::vaCurrency:
        ReadFloat();
        return;
    case TValueType::vaString:
    case TValueType::vaLString:
    case TValueType::vaUTF8String:
    case TValueType::vaWString:
        ReadString();
        return;
    case TValueType::vaIdent:
        ReadIdent();
        return;
    case TValueType::vaBinary:
        ReadBinary();
        return;
    case TValueType::vaSet:
        // ReadSetMembers does not expect the tag, so it is consumed here; the same holds for the
        // collection case below.
        ReadValue();
        ReadSetMembers();
        return;
    case TValueType::vaCollection:
        ReadValue();
        while (!EndOfList()) {
            // An item may begin with an integer. What follows is a list of name and value pairs,
            // the same layout that ReadCollection reads.
            if (isInteger(NextValue()))
                ReadInt64();
            ReadListBegin();
            while (!EndOfList()) {
                ReadStr();
                SkipValue();
            }
            ReadListEnd();
        }
        ReadListEnd();
        return;
    }
    // Without knowing the tag there is no way to tell how long its value is, so reading cannot
    // continue.
    Error(QStringLiteral("Unknown value tag %1").arg(quint8(value)));
}

// Fills the given root, or creates one from the class name in the stream when root is null. With a
// given root that class name is read but not compared with the root's class.
TComponent *TReader::ReadRootComponent(TComponent *root)
{
    ReadSignature();
    quint8 flags;
    qint32 childPos;
    ReadPrefix(flags, childPos);
    const QString className = ReadStr();
    const QString name = ReadStr();
    // Remembered because root is assigned below, and the failure path may delete only a root that
    // was created here.
    const bool created = root == nullptr;
    if (created)
        root = CreateComponent(FindClass(className), nullptr);
    root_ = root;
    // New components are owned by the root however deep they stand; only their parent follows the
    // nesting of the stream.
    owner_ = root;
    parent_ = root;
    loaded_.clear();
    fixups_.clear();
    try {
        root->Include(csLoading);
        root->Include(csReading);
        loaded_.append(root);
        root->SetName(name);
        ReadComponentBody(root);
        // Runs only after the complete body, when each component a reference can name has been
        // created and named.
        ResolveFixups();
    } catch (...) {
        if (created)
            delete root;
        else
            for (TComponent *component : std::as_const(loaded_)) {
                component->Exclude(csReading);
                component->Exclude(csLoading);
            }
        throw;
    }
    // A separate pass before the first Loaded call, so that a component looking at another one
    // from Loaded finds none of this load still marked as reading.
    for (TComponent *component : std::as_const(loaded_))
        component->Exclude(csReading);
    for (TComponent *component : std::as_const(loaded_))
        component->Loaded();
    loaded_.clear();
    return root;
}

// A body is two lists in a row, properties and then children, each with its own terminator. Even a
// component without children therefore needs the second terminator.
void TReader::ReadComponentBody(TComponent *component)
{
    NestingGuard guard(depth_);
    if (depth_ > MaxNesting)
        Error(QStringLiteral("Components nested too deeply"));
    while (!EndOfList())
        ReadProperty(component);
    ReadListEnd();
    TComponent *const savedParent = parent_;
    parent_ = component;
    while (!EndOfList())
        ReadChild(component);
    ReadListEnd();
    parent_ = savedParent;
}

TComponent *TReader::ReadChild(TComponent *parent)
{
    quint8 flags;
    qint32 childPos;
    ReadPrefix(flags, childPos);
    const QString className = ReadStr();
    const QString name = ReadStr();
    // An inherited component has to exist under the root already; the stream only changes its
    // properties and adds children, so nothing is created.
    if (flags & ffInherited) {
        TComponent *existing = owner_->FindComponent(name);
        if (existing == nullptr)
            Error(QStringLiteral("The inherited component %1 does not exist").arg(name));
        ReadComponentBody(existing);
        return existing;
    }
    TComponent *component = CreateComponent(FindComponentClass(className), owner_);
    try {
        component->Include(csLoading);
        component->Include(csReading);
        loaded_.append(component);
        component->SetName(name);
        // Only components that have a parent are attached to one; the rest are tied to the tree
        // through their owner alone.
        if (component->HasParent())
            component->SetParentComponent(parent);
        ReadComponentBody(component);
    } catch (...) {
        // Has to precede the delete: ReadRootComponent walks loaded_ after a failure and would
        // otherwise touch the freed component.
        loaded_.removeAll(component);
        delete component;
        throw;
    }
    return component;
}

// Looks first at the classes of the root's published fields, ignoring case, so a class that a
// field uses is found without FindClass. Other classes are left to FindClass.
TComponentClass TReader::FindComponentClass(const QString &className) const
{
    for (const QMetaProperty &property : PublishedProperties(*root_->metaObject())) {
        if (KindOf(property) != TPropertyKind::Field)
            continue;
        const QMetaObject *fieldClass = property.metaType().metaObject();
        if (StreamClassName(*fieldClass).compare(className, Qt::CaseInsensitive) == 0)
            return fieldClass;
    }
    return FindClass(className);
}

void TReader::ReadProperty(TPersistent *instance)
{
    const qint64 start = Offset();
    const QString path = ReadStr();
    const QStringList parts = path.split(u'.');
    TPersistent *target = instance;
    // Returns to the start of the property before reporting, so the offset points at its name and
    // not into its value.
    auto fail = [&](const QString &reason) {
        stream_.SetPosition(start);
        Error(
            QStringLiteral("Error reading %1 of %2: %3").arg(path, instance->ClassName(), reason));
    };
    // Walks all parts but the last: for "Font.Size" it moves from the instance to the object held
    // by Font, and Size is then looked up there.
    for (qsizetype i = 0; i + 1 < parts.size(); ++i) {
        const QMetaProperty property = FindPublishedProperty(*target->metaObject(), parts[i]);
        const TPropertyKind kind =
            property.isValid() ? KindOf(property) : TPropertyKind::Unsupported;
        if (kind != TPropertyKind::Persistent && kind != TPropertyKind::Collection)
            fail(QStringLiteral("%1 is not an object property").arg(parts[i]));
        auto *object = qobject_cast<TPersistent *>(property.read(target).value<QObject *>());
        if (object == nullptr)
            fail(QStringLiteral("%1 holds no object").arg(parts[i]));
        target = object;
    }
    const QString &name = parts.last();
    const QMetaProperty property = FindPublishedProperty(*target->metaObject(), name);
    // Field properties are not set from a stored value; their names go on to DefineProperties like
    // unknown ones.
    if (property.isValid() && KindOf(property) != TPropertyKind::Field) {
        ReadPropertyValue(target, property, path);
        return;
    }
    // Saved because a read procedure called from DefineProperties may read further properties,
    // which would overwrite both fields for this outer one.
    const QString savedName = pendingName_;
    const bool savedFound = pendingFound_;
    pendingName_ = name;
    pendingFound_ = false;
    // The object calls back into DefineProperty or DefineBinaryProperty for what it declares, and
    // the one matching pendingName_ reads the value.
    target->DefineProperties(*this);
    const bool found = pendingFound_;
    pendingName_ = savedName;
    pendingFound_ = savedFound;
    if (!found)
        fail(QStringLiteral("property %1 does not exist").arg(name));
}

void TReader::ReadPropertyValue(TPersistent *instance, const QMetaProperty &property,
                                const QString &path)
{
    const TPropertyKind kind = KindOf(property);
    const QMetaType type = property.metaType();
    auto invalid = [&](const QString &reason) {
        Error(QStringLiteral("Invalid value for %1 of %2: %3")
                  .arg(path, instance->ClassName(), reason));
    };
    // Handled before the writable check, since a collection is filled in place and needs no
    // setter.
    if (kind == TPropertyKind::Collection) {
        auto *collection = qobject_cast<TCollection *>(property.read(instance).value<QObject *>());
        if (collection == nullptr)
            invalid(QStringLiteral("the collection does not exist"));
        ReadCollection(*collection);
        return;
    }
    if (!property.isWritable())
        invalid(QStringLiteral("the property is read-only"));
    QVariant value;
    switch (kind) {
    case TPropertyKind::Integer:
        // An integer property may be stored by a symbolic name, which IdentToInt translates for
        // the property's type.
        if (NextValue() == TValueType::vaIdent) {
            const QString ident = ReadIdent();
            const auto number = IdentToInt(type, ident);
            if (!number)
                invalid(QStringLiteral("%1 is not a known identifier").arg(ident));
            value = VariantFromInteger(type, *number);
        } else {
            const qint64 number = ReadInt64();
            // Checked before conversion, so an oversized number is reported instead of being cut
            // to the property's width.
            if (!IntegerFits(type, number))
                invalid(QStringLiteral("%1 is out of range").arg(number));
            value = VariantFromInteger(type, number);
        }
        break;
    case TPropertyKind::Boolean:
        value = ReadBoolean();
        break;
    case TPropertyKind::Float:
        value = toDouble(ReadFloat());
        // Replaces the double by a float, so the variant holds the property's own type.
        if (type.id() == QMetaType::Float)
            value = float(value.toDouble());
        break;
    case TPropertyKind::String:
        value = ReadString();
        break;
    case TPropertyKind::Char: {
        const QString text = ReadString();
        // Counts UTF-16 units, so a character that needs a surrogate pair is refused.
        if (text.size() != 1)
            invalid(QStringLiteral("expected one character"));
        value = text[0];
        break;
    }
    case TPropertyKind::Enumeration: {
        const QString ident = ReadIdent();
        const QMetaEnum enumerator = property.enumerator();
        const QByteArray latin = ident.toLatin1();
        std::optional<qint64> number;
        // Compares without regard to case and stops at the first matching key.
        for (int i = 0; i < enumerator.keyCount() && !number; ++i)
            if (qstricmp(enumerator.key(i), latin.constData()) == 0)
                number = enumerator.value(i);
        if (!number)
            invalid(QStringLiteral("%1 is not a member of %2")
                        .arg(ident, QString::fromLatin1(enumerator.name())));
        value = VariantFromInteger(type, *number);
        break;
    }
    case TPropertyKind::Set: {
        CheckValue(TValueType::vaSet);
        const QStringList members = ReadSetMembers();
        qint64 bits = 0;
        try {
            // An unknown member raises an error that does not know the property; it is raised
            // again with the property's path.
            bits = IdentsToSet(property.enumerator(), members);
        } catch (const EReadError &e) {
            invalid(e.Message());
        }
        value = VariantFromInteger(type, bits);
        break;
    }
    case TPropertyKind::Event:
    case TPropertyKind::Component: {
        const QString ident = ReadIdent();
        // Nil needs no lookup and is written at once, which clears whatever the property held.
        if (ident == QLatin1String("nil")) {
            value = kind == TPropertyKind::Event ? QVariant::fromValue(TNotifyEvent())
                                                 : QVariant(type, nullptr);
            break;
        }
        // The named component may not have been read yet, so the write is left to ResolveFixups.
        // The instance must stay alive until then.
        fixups_.append({instance, property, ident});
        return;
    }
    default:
        invalid(QStringLiteral("the property cannot be stored"));
    }
    if (!property.write(instance, value))
        invalid(QStringLiteral("the value does not fit the property"));
}

void TReader::ReadCollection(TCollection &collection)
{
    NestingGuard guard(depth_);
    if (depth_ > MaxNesting)
        Error(QStringLiteral("Collections nested too deeply"));
    CheckValue(TValueType::vaCollection);
    // Stored items replace the existing ones. The tag is checked first, so a value of the wrong
    // kind leaves the collection untouched.
    collection.Clear();
    while (!EndOfList()) {
        // The optional integer is consumed but not used; items keep the order in which they are
        // stored.
        if (isInteger(NextValue()))
            ReadInt64();
        ReadListBegin();
        TCollectionItem *item = collection.Add();
        while (!EndOfList())
            ReadProperty(item);
        ReadListEnd();
    }
    ReadListEnd();
}

// The method is looked up on the root, whichever component the event belongs to. A failure is
// raised again with the event and its owner, which TNotifyEvent::Method cannot know.
TNotifyEvent TReader::BindEvent(const Fixup &fixup) const
{
    try {
        return TNotifyEvent::Method(root_, fixup.name.toLatin1());
    } catch (const EReadError &) {
        // Something that is no component, such as a collection item, or a component without a name
        // is reported by its class.
        const auto *component = qobject_cast<const TComponent *>(fixup.instance);
        const QString owner = component != nullptr && !component->Name().isEmpty()
                                  ? component->Name()
                                  : fixup.instance->ClassName();
        throw EReadError(QStringLiteral("Form %1 (%2): the event %3.%4 names the method %5, "
                                        "which %2 does not have (declare it as a slot or "
                                        "Q_INVOKABLE, taking the sender)")
                             .arg(root_->Name(), root_->ClassName(), owner,
                                  QString::fromLatin1(fixup.property.name()), fixup.name));
    }
}

void TReader::ResolveFixups()
{
    for (const Fixup &fixup : std::as_const(fixups_)) {
        const QString where =
            QStringLiteral("%1 of %2")
                .arg(QString::fromLatin1(fixup.property.name()), fixup.instance->ClassName());
        if (KindOf(fixup.property) == TPropertyKind::Event) {
            fixup.property.write(fixup.instance, QVariant::fromValue(BindEvent(fixup)));
            continue;
        }
        QString name = fixup.name;
        const qsizetype dot = name.indexOf(u'.');
        // A qualified name has to start with the root's own name: with a root called Main,
        // "Main.Edit" is looked up as "Edit", while "Other.Edit" is refused.
        if (dot >= 0) {
            if (name.left(dot).compare(root_->Name(), Qt::CaseInsensitive) != 0)
                throw EReadError(
                    QStringLiteral("Unresolved reference to %1 in %2").arg(name, where));
            name = name.mid(dot + 1);
        }
        // A reference may name the root itself, so its name is compared before FindComponent is
        // asked.
        TComponent *target = name.compare(root_->Name(), Qt::CaseInsensitive) == 0
                                 ? root_
                                 : root_->FindComponent(name);
        if (target == nullptr)
            throw EReadError(QStringLiteral("Unresolved reference to %1 in %2").arg(name, where));
        const QMetaObject *expected = fixup.property.metaType().metaObject();
        // The variant below takes the pointer as the property's type without checking the object,
        // so a wrong class has to be stopped here.
        if (!InheritsFrom(target->metaObject(), expected))
            throw EReadError(QStringLiteral("%1 is not a %2, as %3 needs")
                                 .arg(name, StreamClassName(*expected), where));
        // QVariant copies the value found at the given address, so it needs the address of a
        // pointer variable and not the object's own address.
        QObject *pointer = target;
        fixup.property.write(fixup.instance, QVariant(fixup.property.metaType(), &pointer));
    }
    fixups_.clear();
}

void TReader::DefineProperty(const QString &name, const TReaderProc &readData, const TWriterProc &,
                             bool)
{
    // A declaration is ignored unless it matches the property being read, so an object can declare
    // all its properties each time. Once one has matched, a second of the same name does not read
    // again.
    if (pendingFound_ || !readData || name.compare(pendingName_, Qt::CaseInsensitive) != 0)
        return;
    pendingFound_ = true;
    readData(*this);
}

void TReader::DefineBinaryProperty(const QString &name, const TStreamProc &readData,
                                   const TStreamProc &, bool)
{
    if (pendingFound_ || !readData || name.compare(pendingName_, Qt::CaseInsensitive) != 0)
        return;
    pendingFound_ = true;
    // The whole block is taken out first, so readData cannot run past its end, and bytes it leaves
    // unread do not shift the reader.
    TMemoryStream data(ReadBinary());
    readData(data);
}

} // namespace zel
