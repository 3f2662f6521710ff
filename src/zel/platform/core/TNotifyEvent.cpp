/*
 * Finds a method by name in the target's meta-object and wraps the call in a handler, keeping
 * target and name so the event can be compared and stored.
 */
#include <zel/platform/core/TNotifyEvent.h>

#include <zel/platform/core/Exceptions.h>

#include <QMetaMethod>

namespace zel {

TNotifyEvent TNotifyEvent::Method(QObject *target, const QByteArray &methodName)
{
    const QMetaObject *meta = target->metaObject();
    for (int i = 0; i < meta->methodCount(); ++i) {
        const QMetaMethod method = meta->method(i);
        // Overloads with another parameter list are passed over; the first fit wins.
        if (method.name() != methodName || method.parameterCount() != 1 ||
            !(method.parameterMetaType(0).flags() & QMetaType::PointerToQObject))
            continue;
        TNotifyEvent event;
        event.target_ = target;
        event.methodName_ = methodName;
        // Turns null when the target is destroyed, which makes a late call do nothing.
        QPointer<QObject> guard(target);
        const int index = i;
        event.handler_ = [guard, index](TObject *sender) {
            if (!guard)
                return;
            // Slot 0 takes the return value, here discarded; arguments follow by address.
            void *arguments[] = {nullptr, &sender};
            QMetaObject::metacall(guard.data(), QMetaObject::InvokeMetaMethod, index, arguments);
        };
        return event;
    }
    throw EReadError(QStringLiteral("%1 has no method %2 taking a sender")
                         .arg(StreamClassName(*meta), QString::fromLatin1(methodName)));
}

} // namespace zel
