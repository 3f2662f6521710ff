#pragma once

#include <zel/platform/core/TPersistent.h>

#include <QByteArray>
#include <QMetaType>
#include <QPointer>
#include <functional>

namespace zel {

// An event handler taking the sender. Assign any callable; assigning replaces what was there.
// A handler bound to a published method of a root component (Method) keeps the method's name,
// so a component description can store it as an identifier.
class TNotifyEvent
{
public:
    TNotifyEvent() = default;
    TNotifyEvent(std::nullptr_t) {}
    template <class F>
    requires std::is_invocable_v<F &, TObject *> &&
        (!std::is_same_v<std::decay_t<F>, TNotifyEvent>)TNotifyEvent(F handler)
        : handler_(std::move(handler))
    {}

    // The invokable method of target named methodName, taking one object pointer.
    // Raises EReadError when target has no such method.
    static TNotifyEvent Method(QObject *target, const QByteArray &methodName);

    explicit operator bool() const { return bool(handler_); }
    void operator()(TObject *sender) const
    {
        if (handler_)
            handler_(sender);
    }

    const QByteArray &MethodName() const { return methodName_; }
    QObject *MethodTarget() const { return target_; }

    // Handlers cannot be compared; two events are equal when both are empty or both call the
    // same method of the same object.
    friend bool operator==(const TNotifyEvent &a, const TNotifyEvent &b)
    {
        if (!a.handler_ || !b.handler_)
            return !a.handler_ && !b.handler_;
        return !a.methodName_.isEmpty() && a.methodName_ == b.methodName_ && a.target_ == b.target_;
    }

private:
    std::function<void(TObject *)> handler_;
    QPointer<QObject> target_;
    QByteArray methodName_;
};

} // namespace zel

Q_DECLARE_METATYPE(zel::TNotifyEvent)
