/*
 * Records what the event handlers receive, so that a test can read a form from a description,
 * simulate input and then compare the two lists.
 */
#pragma once

// A form whose description binds events to its methods by name.

#include <zel/platform/ui/TButton.h>
#include <zel/platform/ui/TEdit.h>
#include <zel/platform/ui/TForm.h>

#include <QList>

namespace zel::test {

class TEventForm : public TForm
{
    Q_OBJECT
    Q_PROPERTY(zel::TButton *Button1 MEMBER Button1 DESIGNABLE false)
    Q_PROPERTY(zel::TButton *Button2 MEMBER Button2 DESIGNABLE false)
    Q_PROPERTY(zel::TEdit *Edit1 MEMBER Edit1 DESIGNABLE false)

public:
    Q_INVOKABLE explicit TEventForm(zel::TComponent *AOwner)
        : TForm(AOwner)
    {}

    TButton *Button1 = nullptr;
    TButton *Button2 = nullptr;
    TEdit *Edit1 = nullptr;
    QList<QObject *> clicked;
    QList<QString> changes;

public slots:
    // Being a slot makes the method findable by its name at run time, which a binding such as
    // OnClick = ButtonClick needs.
    void ButtonClick(zel::TObject *Sender) { clicked.append(Sender); }
    void EditChange(zel::TObject *Sender) { changes.append(Edit1->Text()); }
};

} // namespace zel::test
