#pragma once

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QWidget>

namespace zel::test {

// Closes the modal boxes that open while it lives, from a timer of the event loop the box runs,
// and keeps their texts and titles. Each box is closed with key (Return: its default button).
class ModalCloser
{
public:
    explicit ModalCloser(Qt::Key key = Qt::Key_Return);
    ModalCloser(const ModalCloser &) = delete;
    ModalCloser &operator=(const ModalCloser &) = delete;

    int Count() const { return int(texts_.size()); }
    // The text and the title of the last box closed; empty before any.
    QString Text() const { return texts_.isEmpty() ? QString() : texts_.last(); }
    QString Title() const { return titles_.isEmpty() ? QString() : titles_.last(); }
    const QStringList &Texts() const { return texts_; }

private:
    void Poll();

    Qt::Key key_;
    QTimer timer_;
    QPointer<QWidget> closing_;
    QStringList texts_;
    QStringList titles_;
};

} // namespace zel::test
