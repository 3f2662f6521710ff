#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class QWidget;

namespace zel {

class TWinControl;

// Turns Qt's focus changes into OnEnter and OnExit of the controls: a control is entered while
// the focus is in it, in one of its children or in a drop-down of its own, and left when the
// focus goes anywhere else (another control, another window, none). Controls are left innermost
// first and entered outermost first; a handler that moves the focus again is followed.
class FocusTracker : public QObject
{
public:
    // Starts following the focus, once a QApplication exists.
    static void Start();
    static void Forget(TWinControl *control);

private:
    FocusTracker();
    static QPointer<FocusTracker> &Instance();
    void FocusChanged(QWidget *old, QWidget *now);
    void Sync();

    QList<QPointer<TWinControl>> entered_; // outermost first
    QPointer<QWidget> holder_;
    bool syncing_ = false;
    bool again_ = false;

    friend class TWinControl;
};

} // namespace zel
