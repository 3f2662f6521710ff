#include <zel/platform/ui/private/FocusTracker.h>

#include <zel/platform/ui/TWinControl.h>
#include <zel/platform/ui/private/ExceptionGuard.h>

#include <QApplication>
#include <QWidget>

namespace zel {

namespace {

// The controls holding widget, innermost first, up to its form (which is left out). A drop-down
// window counts as part of the widget it dropped from.
QList<QPointer<TWinControl>> controlsHolding(QWidget *widget)
{
    QList<QPointer<TWinControl>> chain;
    for (QWidget *w = widget; w != nullptr; w = w->parentWidget()) {
        if (w->isWindow() && w->windowType() != Qt::Popup)
            break;
        auto *control = qobject_cast<TWinControl *>(TControl::FromWidget(w));
        if (control != nullptr && !control->ComponentState().testFlag(csDestroying))
            chain.append(control);
    }
    return chain;
}

} // namespace

FocusTracker::FocusTracker()
    : QObject(qApp)
{
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *old, QWidget *now) {
        Guarded(nullptr, [&] { FocusChanged(old, now); });
    });
}

QPointer<FocusTracker> &FocusTracker::Instance()
{
    static QPointer<FocusTracker> instance;
    return instance;
}

void FocusTracker::Start()
{
    if (Instance() == nullptr && qApp != nullptr)
        Instance() = new FocusTracker;
}

void FocusTracker::Forget(TWinControl *control)
{
    if (FocusTracker *tracker = Instance())
        tracker->entered_.removeAll(control);
}

void FocusTracker::FocusChanged(QWidget *old, QWidget *now)
{
    // A drop-down that closes may leave no focus at all for a moment (the window it dropped
    // from takes the activation back right after): the focus stays with its owner.
    if (now == nullptr && old != nullptr && old->window()->windowType() == Qt::Popup)
        now = old->window()->parentWidget();
    holder_ = now;
    Sync();
}

void FocusTracker::Sync()
{
    if (syncing_) {
        again_ = true;
        return;
    }
    syncing_ = true;
    do {
        again_ = false;
        const QList<QPointer<TWinControl>> target = controlsHolding(holder_);
        for (qsizetype i = entered_.size() - 1; i >= 0 && !again_; --i) {
            if (i >= entered_.size())
                continue;
            const QPointer<TWinControl> control = entered_[i];
            if (control != nullptr && target.contains(control))
                continue;
            entered_.removeAt(i);
            if (control != nullptr)
                Guarded(control, [&] { control->DoExit(); });
        }
        for (qsizetype i = target.size() - 1; i >= 0 && !again_; --i) {
            const QPointer<TWinControl> control = target[i];
            if (control == nullptr || entered_.contains(control) ||
                control->ComponentState().testFlag(csDestroying))
                continue;
            entered_.append(control);
            Guarded(control, [&] { control->DoEnter(); });
        }
    } while (again_);
    syncing_ = false;
}

} // namespace zel
