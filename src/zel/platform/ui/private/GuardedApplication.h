#pragma once

#include <QApplication>

namespace zel {

// The QApplication of our programs. Every handler of ours catches its exceptions already
// (Guarded); this is the last line behind them: an exception that still reaches Qt's event
// delivery goes to the application object instead of through Qt.
class GuardedApplication : public QApplication
{
public:
    using QApplication::QApplication;

    bool notify(QObject *receiver, QEvent *event) override;
};

} // namespace zel
