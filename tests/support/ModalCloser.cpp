/*
 * A timer ticking every 10 ms picks up the active modal widget, records its text and title,
 * presses the key on it, and rejects it if it is a dialog still visible afterwards.
 */
#include "ModalCloser.h"

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QTest>

namespace zel::test {

ModalCloser::ModalCloser(Qt::Key key)
    : key_(key)
{
    QObject::connect(&timer_, &QTimer::timeout, [this] { Poll(); });
    timer_.start(10);
}

void ModalCloser::Poll()
{
    QWidget *modal = QApplication::activeModalWidget();
    if (modal == nullptr || modal == closing_ || !modal->isVisible())
        return;
    // Later ticks pass over this widget, so it is recorded once; the QPointer turns null when it
    // is deleted, so a new box at the same address still counts.
    closing_ = modal;
    const auto *box = qobject_cast<QMessageBox *>(modal);
    texts_.append(box != nullptr ? box->text() : QString());
    titles_.append(modal->windowTitle());
    QTest::keyClick(modal, key_);
    if (closing_ != nullptr && closing_->isVisible())
        if (auto *dialog = qobject_cast<QDialog *>(closing_.data()))
            dialog->reject();
}

} // namespace zel::test
