#pragma once

#include <zel/platform/core/ClassRegistry.h>
#include <zel/platform/core/TComponent.h>

#include <QIcon>
#include <QPointer>
#include <exception>
#include <functional>

class QEventLoop;

namespace zel {

class TCustomForm;

// The application object, backed by the program's QApplication: it creates the forms and owns
// them, runs the event loop and shows the exceptions that event handlers let escape. One exists
// as Application whenever a QApplication does; it is freed, with its forms, when the
// QApplication is.
class TApplication : public TComponent
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit TApplication(zel::TComponent *AOwner);
    ~TApplication() override;

    // Takes the program's icon from the resource MAINICON when there is one.
    void Initialize();

    // Creates a form of formClass owned by the application and points reference at it before
    // its description is read; reference is cleared again, and the form freed, when creating it
    // fails. The first form created this way becomes MainForm.
    void CreateForm(TComponentClass formClass, TComponent *&reference);
    template <class T> void CreateForm(T *&reference)
    {
        CreateInstance(new T(this), [&reference](TComponent *instance) {
            reference = static_cast<T *>(instance);
        });
    }

    // Shows MainForm and handles events until Terminate, which closing MainForm calls; returns
    // then (at once when Terminate came first).
    void Run();
    void Terminate();
    bool Terminated() const { return terminated_; }

    // What becomes of an exception that an event handler let escape: EAbort is dropped without a
    // word, anything else is shown in an error message box with its text, and the program goes
    // on. sender is the object whose handler raised.
    void HandleException(TObject *sender, std::exception_ptr error = std::current_exception());
    // The error message box: modal, with the application's title.
    void ShowException(const QString &message);

    TCustomForm *MainForm() const { return mainForm_; }
    // The title of the message boxes; the program's name until set.
    QString Title() const;
    void SetTitle(const QString &title) { title_ = title; }
    QIcon Icon() const { return icon_; }
    void SetIcon(const QIcon &icon);

    void Notification(TComponent *component, TOperation operation) override;

private:
    void CreateInstance(TComponent *instance, const std::function<void(TComponent *)> &reference);

    TCustomForm *mainForm_ = nullptr;
    QString title_;
    QIcon icon_;
    bool terminated_ = false;
    QPointer<QEventLoop> loop_;
};

// The application object of the program.
extern TApplication *Application;

} // namespace zel
