#pragma once

#include <QList>
#include <QMetaProperty>
#include <QMetaType>
#include <QString>
#include <QVariant>
#include <optional>
#include <utility>

namespace zel {

// How a published property is stored.
enum class TPropertyKind {
    Integer, // any integral type, or an integer type with registered identifiers
    Boolean,
    Float,
    String,
    Char,
    Enumeration, // Q_ENUM: stored as an identifier
    Set,         // Q_FLAG: stored as a set of identifiers
    Event,       // TNotifyEvent: stored as the name of a method of the root
    Component,   // pointer to a component: stored as the component's name
    Field,       // DESIGNABLE false pointer to a component: never stored, bound by the reader
    Collection,  // TCollection: stored as a collection value
    Persistent,  // other TPersistent objects: their own properties, stored under dotted names
    Unsupported,
};

TPropertyKind KindOf(const QMetaProperty &property);

// The published properties of a class in stored order: ancestors' first, QObject's left out.
const QList<QMetaProperty> &PublishedProperties(const QMetaObject &metaObject);
// The published property of that name (letter case ignored), or an invalid one.
QMetaProperty FindPublishedProperty(const QMetaObject &metaObject, const QString &name);

// Whether the writer stores the property of instance: its stored attribute, its stored method,
// and its declared default.
bool IsStoredProperty(const QObject *instance, const QMetaProperty &property);

// Identifiers for the values of an integer type (colours, charsets), used by the reader and the
// writer for properties of that type.
using TIdentMapEntry = std::pair<const char *, qint64>;
void RegisterIntegerConsts(QMetaType type, QList<TIdentMapEntry> idents);
std::optional<qint64> IdentToInt(QMetaType type, const QString &ident);
std::optional<QString> IntToIdent(QMetaType type, qint64 value);

// Integral values of any integer or enumeration type, by the size of the type.
std::optional<qint64> IntegerFromVariant(const QVariant &value);
QVariant VariantFromInteger(QMetaType type, qint64 value);
// Whether a stored integer fits a property of that type. Unsigned types of 32 bits and fewer
// also take the signed integer of the same bits, as writers store them.
bool IntegerFits(QMetaType type, qint64 value);

// A set property's members in enumerator order, and back.
QStringList SetToIdents(const QMetaEnum &enumerator, qint64 value);
// Raises EReadError for an identifier that is not a member.
qint64 IdentsToSet(const QMetaEnum &enumerator, const QStringList &idents);

} // namespace zel
