#pragma once

#include <QList>
#include <QMetaObject>
#include <QString>
#include <initializer_list>

namespace zel {

class TComponent;

using TComponentClass = const QMetaObject *;

// The classes a stream may name. Registering a class registers its ancestors up to TPersistent.
void RegisterClass(TComponentClass componentClass);
void RegisterClasses(std::initializer_list<TComponentClass> classes);
template <class T> void RegisterClass()
{
    RegisterClass(&T::staticMetaObject);
}

// The registered class of that name (letter case ignored), or null.
TComponentClass GetClass(const QString &className);
// The registered class of that name; raises EClassNotFound when there is none.
TComponentClass FindClass(const QString &className);
// Every registered class, in the order of registration.
QList<TComponentClass> RegisteredClasses();

// A new instance of componentClass made through its virtual constructor (the invokable
// constructor taking the owner), then its AfterConstruction. Raises EFilerError when the class
// has no such constructor.
TComponent *CreateComponent(TComponentClass componentClass, TComponent *owner);
// The constructor alone, for a caller that has work to do before AfterConstruction.
TComponent *ConstructComponent(TComponentClass componentClass, TComponent *owner);

// True when componentClass is componentClass or one of its descendants of base.
bool InheritsFrom(TComponentClass componentClass, TComponentClass base);

} // namespace zel
