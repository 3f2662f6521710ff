/*
 * Classifies Qt properties, decides which of them need storing, and converts between integers,
 * registered names and set members. KindOf is the base of it: IsStoredProperty and equalsDefault
 * choose their comparison by the kind it returns. A class can steer storage with class-info
 * entries, "stored:" plus the property name for a method to ask and "default:" plus the name for a
 * value to leave out. Property lists, storage rules and registered names are kept in static tables
 * that live as long as the program and are changed without a lock.
 */
#include <zel/platform/core/private/PropertyInfo.h>

#include <zel/platform/core/Exceptions.h>
#include <zel/platform/core/TCollection.h>
#include <zel/platform/core/TComponent.h>
#include <zel/platform/core/TNotifyEvent.h>

#include <QHash>
#include <QMetaEnum>
#include <cstring>

namespace zel {

namespace {

struct IdentMap
{
    QList<TIdentMapEntry> entries;
};

QHash<int, IdentMap> &identMaps()
{
    // Built on first use, so that a registration made while another source file's static objects
    // are being set up finds the table ready.
    static QHash<int, IdentMap> maps;
    return maps;
}

// Bool and enumerations are left out on purpose; callers that accept them test for them
// separately.
bool isIntegralType(int id)
{
    switch (id) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        return true;
    default:
        return false;
    }
}

// Compares meta-objects by address and counts the class itself as inheriting. A null meta gives
// false.
bool inherits(const QMetaObject *meta, const QMetaObject &base)
{
    for (; meta != nullptr; meta = meta->superClass())
        if (meta == &base)
            return true;
    return false;
}

// What the class says about storing one property: its stored method and its default, if any.
struct StorageRule
{
    int storedMethod = -1;
    // Absent is not the same as empty: an empty text is a real default, for instance for a string
    // property.
    std::optional<QString> defaultText;
};

std::optional<QString> classInfo(const QMetaObject &meta, const char *prefix, const char *name);

const StorageRule &storageRule(const QMetaObject &meta, const QMetaProperty &property)
{
    // Looked up once per class and property: descriptions store many instances of few classes.
    static QHash<QPair<const QMetaObject *, int>, StorageRule> cache;
    // The class in the key is the instance's own, not the one that declared the property, so a
    // subclass can have a rule of its own for an inherited property.
    const QPair<const QMetaObject *, int> key(&meta, property.propertyIndex());
    auto found = cache.find(key);
    if (found != cache.end())
        return *found;
    StorageRule rule;
    if (const auto method = classInfo(meta, "stored:", property.name())) {
        // The entry holds a bare name, while the lookup needs a signature: "isSizeStored" is
        // searched as "isSizeStored()". The method therefore takes no arguments. A missing method
        // throws before anything is cached, so the error comes up again at every attempt.
        rule.storedMethod = meta.indexOfMethod((method->toLatin1() + "()").constData());
        if (rule.storedMethod < 0)
            throw EWriteError(
                QStringLiteral("%1 has no method %2 telling whether %3 is stored")
                    .arg(StreamClassName(meta), *method, QString::fromLatin1(property.name())));
    }
    rule.defaultText = classInfo(meta, "default:", property.name());
    return *cache.insert(key, rule);
}

std::optional<QString> classInfo(const QMetaObject &meta, const char *prefix, const char *name)
{
    const QByteArray key = QByteArray(prefix) + name;
    const int index = meta.indexOfClassInfo(key.constData());
    if (index < 0)
        return std::nullopt;
    return QString::fromUtf8(meta.classInfo(index).value());
}

std::optional<qint64> parseInteger(const QMetaProperty &property, const QString &text)
{
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    // Decimal numbers come first, then the names registered for the property's type. A text that
    // is neither gives no value.
    if (ok)
        return value;
    return IdentToInt(property.metaType(), text);
}

bool equalsDefault(const QObject *instance, const QMetaProperty &property, const QString &text)
{
    const QVariant value = property.read(instance);
    switch (KindOf(property)) {
    case TPropertyKind::Integer:
        // A default that cannot be read yields no value, which never equals a present number, so
        // the property is stored.
        return IntegerFromVariant(value) == parseInteger(property, text);
    case TPropertyKind::Boolean:
        // Only "true" in some letter case means True; every other text stands for False.
        return value.toBool() == (text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0);
    case TPropertyKind::Enumeration: {
        bool ok = false;
        const int expected = property.enumerator().keyToValue(text.toLatin1().constData(), &ok);
        // A default that names no key counts as different, which stores the value rather than
        // losing it.
        return ok && IntegerFromVariant(value) == expected;
    }
    case TPropertyKind::Set: {
        // Brackets and spaces are optional: "[a, b]" and "a,b" mean the same, and "[]" is the
        // empty set. A name that is not a member raises EReadError from IdentsToSet.
        QString members = text.trimmed();
        if (members.startsWith(u'[') && members.endsWith(u']'))
            members = members.mid(1, members.size() - 2);
        QStringList idents;
        for (const QString &ident : members.split(u',', Qt::SkipEmptyParts))
            idents.append(ident.trimmed());
        return IntegerFromVariant(value) == IdentsToSet(property.enumerator(), idents);
    }
    case TPropertyKind::Float:
        // The comparison is exact, without a tolerance, and a text that is not a number reads as
        // 0.
        return value.toDouble() == text.toDouble();
    case TPropertyKind::String:
    case TPropertyKind::Char:
        return value.toString() == text;
    default:
        return false;
    }
}

} // namespace

TPropertyKind KindOf(const QMetaProperty &property)
{
    const QMetaType type = property.metaType();
    if (type == QMetaType::fromType<TNotifyEvent>())
        return TPropertyKind::Event;
    // Flag types also answer true to isEnumType, so this test has to come first or sets would be
    // handled as single enumeration values.
    if (property.isFlagType())
        return TPropertyKind::Set;
    if (property.isEnumType())
        return TPropertyKind::Enumeration;
    if (type.flags() & QMetaType::PointerToQObject) {
        const QMetaObject *meta = type.metaObject();
        // TComponent derives from TPersistent, so it must be tested before it; otherwise a
        // reference would be written out as a nested object. Declaring the pointer as not
        // designable turns it into a Field, which is not treated as a reference to store.
        if (inherits(meta, TComponent::staticMetaObject))
            return property.isDesignable() ? TPropertyKind::Component : TPropertyKind::Field;
        if (inherits(meta, TCollection::staticMetaObject))
            return TPropertyKind::Collection;
        if (inherits(meta, TPersistent::staticMetaObject))
            return TPropertyKind::Persistent;
        return TPropertyKind::Unsupported;
    }
    switch (type.id()) {
    case QMetaType::Bool:
        return TPropertyKind::Boolean;
    case QMetaType::Double:
    case QMetaType::Float:
        return TPropertyKind::Float;
    case QMetaType::QString:
        return TPropertyKind::String;
    case QMetaType::QChar:
        return TPropertyKind::Char;
    default:
        break;
    }
    // An enumeration that the property system does not know by its keys ends up here and is
    // handled as a number.
    if (isIntegralType(type.id()) || (type.flags() & QMetaType::IsEnumeration))
        return TPropertyKind::Integer;
    return TPropertyKind::Unsupported;
}

const QList<QMetaProperty> &PublishedProperties(const QMetaObject &metaObject)
{
    static QHash<const QMetaObject *, QList<QMetaProperty>> cache;
    auto found = cache.find(&metaObject);
    if (found != cache.end())
        return *found;
    QList<QMetaProperty> result;
    // Meta-object indexes count from the base class up, so starting behind QObject's own
    // properties leaves out objectName. The rest come in order from base to derived class.
    const int first = QObject::staticMetaObject.propertyCount();
    for (int i = first; i < metaObject.propertyCount(); ++i)
        result.append(metaObject.property(i));
    return *cache.insert(&metaObject, result);
}

QMetaProperty FindPublishedProperty(const QMetaObject &metaObject, const QString &name)
{
    const QByteArray latin = name.toLatin1();
    const int index = metaObject.indexOfProperty(latin.constData());
    // Covers two cases at once: no exact match, which is -1, and a match among QObject's own
    // properties, which are not published.
    if (index >= QObject::staticMetaObject.propertyCount())
        return metaObject.property(index);
    // Falls back to ignoring case, going backwards so that a property of the most derived class
    // wins. Without a match the result is an invalid property, which callers must check for.
    for (int i = metaObject.propertyCount() - 1; i >= QObject::staticMetaObject.propertyCount();
         --i)
        if (qstricmp(metaObject.property(i).name(), latin.constData()) == 0)
            return metaObject.property(i);
    return {};
}

// Asks in a fixed order: the property's STORED attribute, the class's stored method, the default,
// and last a rule for the kind. The first two can only rule a property out; a yes from them still
// leaves the decision to the rest.
bool IsStoredProperty(const QObject *instance, const QMetaProperty &property)
{
    if (!property.isStored())
        return false;
    const QMetaObject &meta = *instance->metaObject();
    const StorageRule &rule = storageRule(meta, property);
    if (rule.storedMethod >= 0) {
        // Starts as false, so a method that cannot be invoked leaves the property out.
        bool stored = false;
        meta.method(rule.storedMethod)
            .invoke(const_cast<QObject *>(instance), Qt::DirectConnection,
                    Q_RETURN_ARG(bool, stored));
        if (!stored)
            return false;
    }
    // A declared default replaces the rules for empty values below. With a default of "abc" an
    // empty string is stored, as it differs from the default; with no default it is left out.
    if (rule.defaultText)
        return !equalsDefault(instance, property, *rule.defaultText);
    switch (KindOf(property)) {
    case TPropertyKind::String:
        return !property.read(instance).toString().isEmpty();
    case TPropertyKind::Float:
        return property.read(instance).toDouble() != 0.0;
    case TPropertyKind::Component:
        return property.read(instance).value<QObject *>() != nullptr;
    case TPropertyKind::Event:
        return !property.read(instance).value<TNotifyEvent>().MethodName().isEmpty();
    case TPropertyKind::Field:
        return false;
    // Numbers, booleans, enumerations and sets without a default are stored even when they are
    // zero.
    default:
        return true;
    }
}

void RegisterIntegerConsts(QMetaType type, QList<TIdentMapEntry> idents)
{
    // A second registration for the same type replaces the first list instead of adding to it.
    identMaps()[type.id()].entries = std::move(idents);
}

std::optional<qint64> IdentToInt(QMetaType type, const QString &ident)
{
    const auto found = identMaps().constFind(type.id());
    if (found == identMaps().cend())
        return std::nullopt;
    // Ignores case and takes the first entry that matches.
    for (const TIdentMapEntry &entry : found->entries)
        if (ident.compare(QLatin1String(entry.first), Qt::CaseInsensitive) == 0)
            return entry.second;
    return std::nullopt;
}

std::optional<QString> IntToIdent(QMetaType type, qint64 value)
{
    const auto found = identMaps().constFind(type.id());
    if (found == identMaps().cend())
        return std::nullopt;
    // When two names share a value, the one registered first is returned, so the order of the list
    // decides which name is written.
    for (const TIdentMapEntry &entry : found->entries)
        if (entry.second == value)
            return QString::fromLatin1(entry.first);
    return std::nullopt;
}

std::optional<qint64> IntegerFromVariant(const QVariant &value)
{
    const QMetaType type = value.metaType();
    if (isIntegralType(type.id()) || type.id() == QMetaType::Bool)
        return value.toLongLong();
    if (!(type.flags() & QMetaType::IsEnumeration))
        return std::nullopt;
    // Enumerations are read at their own width and then widened. The byte FF gives 255 for an
    // unsigned enumeration and -1 for a signed one.
    const bool isUnsigned = type.flags() & QMetaType::IsUnsignedEnumeration;
    const void *data = value.constData();
    switch (type.sizeOf()) {
    case 1: {
        qint8 v;
        std::memcpy(&v, data, 1);
        return isUnsigned ? qint64(quint8(v)) : qint64(v);
    }
    case 2: {
        qint16 v;
        std::memcpy(&v, data, 2);
        return isUnsigned ? qint64(quint16(v)) : qint64(v);
    }
    case 4: {
        qint32 v;
        std::memcpy(&v, data, 4);
        return isUnsigned ? qint64(quint32(v)) : qint64(v);
    }
    case 8: {
        qint64 v;
        std::memcpy(&v, data, 8);
        // An unsigned value above the signed 64-bit maximum comes out negative, with the same
        // bits.
        return v;
    }
    default:
        return std::nullopt;
    }
}

// Does not check the range: 300 for an unsigned char gives 44, the low eight bits. Where that
// matters, IntegerFits has to be asked first.
QVariant VariantFromInteger(QMetaType type, qint64 value)
{
    switch (type.id()) {
    case QMetaType::Int:
        return QVariant::fromValue(int(value));
    case QMetaType::UInt:
        return QVariant::fromValue(uint(value));
    case QMetaType::LongLong:
        return QVariant::fromValue(qlonglong(value));
    case QMetaType::ULongLong:
        return QVariant::fromValue(qulonglong(value));
    case QMetaType::Long:
        return QVariant::fromValue(long(value));
    case QMetaType::ULong:
        return QVariant::fromValue(ulong(value));
    case QMetaType::Short:
        return QVariant::fromValue(short(value));
    case QMetaType::UShort:
        return QVariant::fromValue(ushort(value));
    case QMetaType::Char:
        return QVariant::fromValue(char(value));
    case QMetaType::SChar:
        return QVariant::fromValue(qint8(value));
    case QMetaType::UChar:
        return QVariant::fromValue(uchar(value));
    default:
        break;
    }
    // Enumerations have no case above: a default value of the type is created and its bytes are
    // overwritten.
    QVariant result(type);
    const qsizetype size = type.sizeOf();
    if (size >= 1 && size <= 8)
        std::memcpy(result.data(), &value, size_t(size)); // little-endian: the low bytes
    return result;
}

bool IntegerFits(QMetaType type, qint64 value)
{
    const qsizetype size = type.sizeOf();
    // Eight-byte types hold each qint64 bit pattern, and returning here also keeps the shifts
    // below from reaching 64 bits. A type of unknown size is let through.
    if (size >= 8 || size <= 0)
        return true;
    const int bits = int(size * 8);
    const bool isUnsigned = type.id() == QMetaType::UInt || type.id() == QMetaType::UShort ||
                            type.id() == QMetaType::UChar || type.id() == QMetaType::ULong ||
                            (type.flags() & QMetaType::IsUnsignedEnumeration);
    const qint64 signedMin = -(qint64(1) << (bits - 1));
    const qint64 signedMax = (qint64(1) << (bits - 1)) - 1;
    if (!isUnsigned)
        return value >= signedMin && value <= signedMax;
    const qint64 unsignedMax = (qint64(1) << bits) - 1;
    // Unsigned 32-bit types also accept negative numbers, because TWriter stores 4294967295 as -1.
    // The range is -2147483648 to 4294967295, whereas an unsigned byte takes just 0 to 255.
    if (bits == 32)
        return value >= signedMin && value <= unsignedMax;
    return value >= 0 && value <= unsignedMax;
}

QStringList SetToIdents(const QMetaEnum &enumerator, qint64 value)
{
    QStringList idents;
    for (int i = 0; i < enumerator.keyCount(); ++i) {
        const qint64 bit = enumerator.value(i);
        // A key of 0 would match each value, so it is skipped. A key of several bits needs all of
        // them: with A=1, B=2 and AB=3 the value 3 gives A, B and AB, which IdentsToSet combines
        // to 3 again.
        if (bit != 0 && (value & bit) == bit)
            idents.append(QString::fromLatin1(enumerator.key(i)));
    }
    return idents;
}

qint64 IdentsToSet(const QMetaEnum &enumerator, const QStringList &idents)
{
    qint64 result = 0;
    for (const QString &ident : idents) {
        bool found = false;
        const QByteArray latin = ident.toLatin1();
        for (int i = 0; i < enumerator.keyCount() && !found; ++i) {
            if (qstricmp(enumerator.key(i), latin.constData()) == 0) {
                // Members are combined with OR, so a repeated name changes nothing and an empty
                // list gives 0.
                result |= enumerator.value(i);
                found = true;
            }
        }
        if (!found)
            throw EReadError(QStringLiteral("%1 is not a member of %2")
                                 .arg(ident, QString::fromLatin1(enumerator.name())));
    }
    return result;
}

} // namespace zel
