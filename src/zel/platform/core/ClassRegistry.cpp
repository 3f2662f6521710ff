/*
 * Keeps a table of component classes by name and creates instances from their Qt meta-objects.
 * RegisterClass fills the table with a class and its ancestors, and GetClass and FindClass read
 * it. The class they return can go to CreateComponent, which runs the constructor and then
 * AfterConstruction.
 */
#include <zel/platform/core/ClassRegistry.h>

#include <zel/platform/core/Exceptions.h>
#include <zel/platform/core/TComponent.h>

#include <QHash>
#include <QMetaMethod>

namespace zel {

namespace {

struct Registry
{
    QHash<QString, TComponentClass> byName;
    QList<TComponentClass> ordered;
};

Registry &registry()
{
    // Created on first use, because classes register from static initialisers in other files,
    // whose order across files is not fixed.
    static Registry instance;
    return instance;
}

} // namespace

void RegisterClass(TComponentClass componentClass)
{
    Registry &r = registry();
    for (TComponentClass c = componentClass; c != nullptr && c != &QObject::staticMetaObject;
         c = c->superClass()) {
        const QString name = StreamClassName(*c);
        const QString key = name.toLower();
        const auto found = r.byName.constFind(key);
        if (found != r.byName.cend()) {
            // The same class again is harmless, and the walk can stop there because a registered
            // class has already brought its ancestors. A different class is refused even when the
            // names differ only in letter case.
            if (*found != c)
                throw EFilerError(QStringLiteral("A class named %1 already exists").arg(name));
            return;
        }
        r.byName.insert(key, c);
        // Ancestors come after the class that brought them, so the order shows what was asked.
        r.ordered.append(c);
    }
}

void RegisterClasses(std::initializer_list<TComponentClass> classes)
{
    for (TComponentClass c : classes)
        RegisterClass(c);
}

TComponentClass GetClass(const QString &className)
{
    return registry().byName.value(className.toLower(), nullptr);
}

TComponentClass FindClass(const QString &className)
{
    TComponentClass found = GetClass(className);
    if (found == nullptr)
        throw EClassNotFound(QStringLiteral("Class %1 not found").arg(className));
    return found;
}

QList<TComponentClass> RegisteredClasses()
{
    return registry().ordered;
}

bool InheritsFrom(TComponentClass componentClass, TComponentClass base)
{
    // A class counts as inheriting from itself; a null class inherits from nothing.
    for (TComponentClass c = componentClass; c != nullptr; c = c->superClass())
        if (c == base)
            return true;
    return false;
}

TComponent *ConstructComponent(TComponentClass componentClass, TComponent *owner)
{
    // This check is what makes the cast of the created object to TComponent valid.
    if (!InheritsFrom(componentClass, &TComponent::staticMetaObject))
        throw EFilerError(
            QStringLiteral("%1 is not a component class").arg(StreamClassName(*componentClass)));
    for (int i = 0; i < componentClass->constructorCount(); ++i) {
        const QMetaMethod constructor = componentClass->constructor(i);
        // Only a constructor with exactly one parameter, a pointer to a QObject class, is taken as
        // the one for the owner.
        if (constructor.parameterCount() != 1 ||
            !(constructor.parameterMetaType(0).flags() & QMetaType::PointerToQObject))
            continue;
        QObject *created = nullptr;
        // In Qt's meta-call convention the first slot receives the result and the next ones point
        // to the arguments, so owner is passed by its address.
        void *arguments[] = {&created, &owner};
        componentClass->static_metacall(QMetaObject::CreateInstance, i, arguments);
        return static_cast<TComponent *>(created);
    }
    throw EFilerError(QStringLiteral("Class %1 has no constructor taking its owner")
                          .arg(StreamClassName(*componentClass)));
}

TComponent *CreateComponent(TComponentClass componentClass, TComponent *owner)
{
    TComponent *component = ConstructComponent(componentClass, owner);
    try {
        component->AfterConstruction();
    } catch (...) {
        // The caller never receives the pointer when AfterConstruction throws, so the component is
        // deleted here.
        delete component;
        throw;
    }
    return component;
}

} // namespace zel
