/*
 * Ties the application object to the life of the QApplication and runs the program through it. A
 * startup hook creates the object and a post routine frees it. CreateForm hands each new instance
 * to CreateInstance, which finishes it and picks the main form; Run then shows that form and loops
 * until Terminate. Exceptions given to HandleException end up in ShowException, as a box or on
 * standard error.
 */
#include <zel/platform/ui/TApplication.h>

#include <zel/platform/ui/Dialogs.h>
#include <zel/platform/ui/ProgramLocale.h>
#include <zel/platform/ui/TCustomForm.h>

#include <zel/platform/core/Exceptions.h>
#include <zel/platform/core/TResourceStream.h>

#include <QApplication>
#include <QEventLoop>
#include <QMessageBox>

#include <cstdio>

namespace zel {

TApplication *Application = nullptr;

namespace {

void createApplication()
{
    // The constructor stores the new object in Application itself, so the result of new is not
    // lost.
    if (Application == nullptr)
        new TApplication(nullptr);
    UseProgramLocale();
    // Runs first in the QApplication's destructor, while widgets can still be freed.
    qAddPostRoutine([] { delete Application; });
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(createApplication)

TApplication::TApplication(TComponent *AOwner)
    : TComponent(AOwner)
{
    if (Application == nullptr)
        Application = this;
}

TApplication::~TApplication()
{
    // Done here rather than left to the base destructor, where the Notification override would no
    // longer be reached; Application also still points here while the forms go.
    DestroyComponents();
    if (Application == this)
        Application = nullptr;
}

void TApplication::Initialize()
{
    const QString iconResource = QStringLiteral("MAINICON");
    if (icon_.isNull() && TResourceStream::Exists(iconResource))
        SetIcon(QIcon(TResourceStream::PathOf(iconResource)));
}

void TApplication::CreateForm(TComponentClass formClass, TComponent *&reference)
{
    CreateInstance(ConstructComponent(formClass, this),
                   [&reference](TComponent *instance) { reference = instance; });
}

void TApplication::CreateInstance(TComponent *instance,
                                  const std::function<void(TComponent *)> &reference)
{
    // Set before AfterConstruction, so that handlers it runs can already use the form through its
    // variable.
    reference(instance);
    try {
        instance->AfterConstruction();
    } catch (...) {
        // Cleared before the delete, so the caller's variable never points to a freed form; the
        // exception then goes on to the caller.
        reference(nullptr);
        delete instance;
        throw;
    }
    // The cast gives null for an instance that is not a form, which leaves the place to the first
    // form that follows. A form whose AfterConstruction raised never gets here.
    if (mainForm_ == nullptr)
        mainForm_ = qobject_cast<TCustomForm *>(instance);
}

void TApplication::Run()
{
    if (!terminated_) {
        if (mainForm_ != nullptr)
            mainForm_->Show();
        QEventLoop loop;
        loop_ = &loop;
        // Showing the main form can run code that calls Terminate while loop_ is still null. Only
        // the flag records that, and exec would otherwise wait for a quit that has already passed.
        if (!terminated_)
            loop.exec();
        loop_ = nullptr;
    }
    // Run can be called again, as tests do.
    terminated_ = false;
}

void TApplication::Terminate()
{
    terminated_ = true;
    if (loop_ != nullptr)
        loop_->quit();
}

void TApplication::HandleException(TObject *, std::exception_ptr error)
{
    // The default argument is null when no exception is being handled.
    if (error == nullptr)
        return;
    try {
        std::rethrow_exception(error);
    } catch (const EAbort &) {
    } catch (const Exception &e) {
        ShowException(e.Message());
    } catch (const std::exception &e) {
        ShowException(QString::fromUtf8(e.what()));
    } catch (...) {
        ShowException(QStringLiteral("An unknown error occurred"));
    }
}

void TApplication::ShowException(const QString &message)
{
    if (qobject_cast<QApplication *>(QCoreApplication::instance()) == nullptr) {
        // A program without windows: the message goes to standard error.
        std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
        return;
    }
    QMessageBox box(QMessageBox::Critical, Title(), message, QMessageBox::Ok, DialogParent());
    box.exec();
}

QString TApplication::Title() const
{
    return title_.isEmpty() ? QCoreApplication::applicationName() : title_;
}

void TApplication::SetIcon(const QIcon &icon)
{
    icon_ = icon;
    if (qobject_cast<QApplication *>(QCoreApplication::instance()) != nullptr)
        QApplication::setWindowIcon(icon);
}

void TApplication::Notification(TComponent *component, TOperation operation)
{
    TComponent::Notification(component, operation);
    // The pointer must not outlive the form; the next form created then becomes the main one.
    if (operation == TOperation::opRemove && component == mainForm_)
        mainForm_ = nullptr;
}

} // namespace zel
