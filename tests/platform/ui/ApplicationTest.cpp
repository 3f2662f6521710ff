/*
 * Exercises the global Application object, the program entry function, message boxes and modal
 * forms, with the event loop really running. Calls such as Run, ShowModal and MessageDlg block, so
 * whatever must happen during them is arranged beforehand, with a zero-delay timer or a
 * ModalCloser. Application is shared by the tests, which is why those that create a form delete it
 * again: the next one relies on there being no main form.
 */
#include "TestForms.h"

#include <support/ModalCloser.h>
#include <support/WaitUntil.h>

#include <zel/platform/core/Exceptions.h>
#include <zel/platform/core/TResourceStream.h>
#include <zel/platform/ui/Dialogs.h>
#include <zel/platform/ui/ProgramMain.h>
#include <zel/platform/ui/TApplication.h>

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>

using namespace zel;
using namespace zel::test;

namespace {

// An object whose event handling raises: what no handler of ours lets happen, and what the
// program's QApplication still stops.
class RaisingObject : public QObject
{
public:
    bool event(QEvent *event) override
    {
        // Only the user event raises; other events keep their normal QObject handling.
        if (event->type() == QEvent::User)
            throw Exception(QStringLiteral("Raised while handling an event"));
        return QObject::event(event);
    }
};

} // namespace

TEST(Application, ExistsAlongsideTheQApplication)
{
    ASSERT_NE(Application, nullptr);
    EXPECT_EQ(Application->Title(), QCoreApplication::applicationName());
    Application->SetTitle(QStringLiteral("Test application"));
    EXPECT_EQ(Application->Title(), QStringLiteral("Test application"));
    // Application outlives this test, so the test title is not left behind for the others.
    Application->SetTitle(QString());
}

TEST(Application, CreateFormSetsTheReferenceAndTheMainForm)
{
    ASSERT_EQ(Application->MainForm(), nullptr);
    TProbeForm *first = nullptr;
    // Reference points at the caller's variable, which lets the form record what that variable
    // holds while it is loading. It is cleared right after CreateForm because it refers to a local
    // of this test.
    TProbeForm::Reference = &first;
    Application->CreateForm(first);
    TProbeForm::Reference = nullptr;
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->referenceWhileLoading, first) << "set before the description is read";
    EXPECT_EQ(first->Owner(), Application);
    EXPECT_EQ(Application->MainForm(), first);
    EXPECT_NE(first->CheckBox1, nullptr);

    TComponent *second = nullptr;
    // This overload picks the class at run time from its meta-object and hands back a plain
    // TComponent, hence the cast to check the real type.
    Application->CreateForm(&TForm::staticMetaObject, second);
    ASSERT_NE(qobject_cast<TForm *>(second), nullptr);
    EXPECT_EQ(Application->MainForm(), first) << "only the first form becomes the main form";

    delete second;
    delete first;
    EXPECT_EQ(Application->MainForm(), nullptr);
}

TEST(Application, FailedCreateFormClearsTheReference)
{
    // Gives the reference a non-null value to start with, so that finding it null afterwards
    // proves CreateForm cleared it.
    TForm placeholder(nullptr);
    auto *failed = reinterpret_cast<TUndescribedForm *>(&placeholder);
    EXPECT_THROW(Application->CreateForm(failed), EResNotFound);
    EXPECT_EQ(failed, nullptr);
    EXPECT_EQ(Application->MainForm(), nullptr);
    EXPECT_EQ(Application->ComponentCount(), 0) << "the form that failed is freed";
}

TEST(Application, RunShowsTheMainFormAndReturnsWhenItIsClosed)
{
    TTestForm *form = nullptr;
    Application->CreateForm(form);
    ASSERT_NE(form, nullptr);
    // A QPointer turns null when its object is destroyed, so it can still be asked after the form
    // is deleted.
    QPointer<TCheckBox> box = form->CheckBox1;
    QPointer<TSkinData> skin = form->SkinData1;
    bool visibleWhileRunning = false;
    // The timer is queued before Run but fires once Run processes events. Closing the main form
    // from it is what makes Run return; without it the test would hang.
    QTimer::singleShot(0, [&] {
        visibleWhileRunning = form->Visible() && form->Widget()->isVisible();
        form->Close();
    });
    Application->Run();
    EXPECT_TRUE(visibleWhileRunning);
    // Closing hides the form but does not free it, so the test still has to delete it.
    EXPECT_FALSE(form->Visible());

    delete form;
    EXPECT_TRUE(box.isNull()) << "the form frees the components it owns";
    EXPECT_TRUE(skin.isNull());
    EXPECT_EQ(Application->MainForm(), nullptr);
}

TEST(Application, RunReturnsAtOnceAfterTerminate)
{
    TForm *form = nullptr;
    Application->CreateForm(form);
    Application->Terminate();
    Application->Run();
    EXPECT_FALSE(form->Visible()) << "the main form was not even shown";
    delete form;
}

// One kind of exception, with the texts that a single click should bring up; an empty list means
// that nothing is shown.
struct RaisedCase
{
    const char *name;
    std::function<void()> raise;
    QStringList shown;
};

TEST(Application, ExceptionInAHandlerIsShownAndTheProgramGoesOn)
{
    const RaisedCase cases[] = {
        {"platform exception",
         [] { throw EInvalidOperation(QStringLiteral("La date de fin est invalide")); },
         {"La date de fin est invalide"}},
        {"abort", [] { Abort(); }, {}},
        {"standard exception", [] { throw std::runtime_error("Out of range"); }, {"Out of range"}},
    };
    for (const RaisedCase &c : cases) {
        TTestForm *form = nullptr;
        Application->CreateForm(form);
        TCheckBox *box = form->CheckBox1;
        int clicks = 0;
        box->OnClick = [&](TObject *) {
            ++clicks;
            c.raise();
        };
        // Must exist before the first click: a message box opened by the handler would otherwise
        // wait for a user and block the timer's function.
        ModalCloser closer;
        QTimer::singleShot(0, [&] {
            QTest::mouseClick(box->Widget(), Qt::LeftButton, {}, QPoint(6, 8));
            QTest::mouseClick(box->Widget(), Qt::LeftButton, {}, QPoint(6, 8));
            form->Close();
        });
        Application->Run();
        EXPECT_EQ(clicks, 2) << c.name << ": the second click was handled too";
        // Two clicks are expected to give the list twice: one text becomes two equal texts, while
        // the empty list of the abort case stays empty.
        EXPECT_EQ(closer.Texts(), c.shown + c.shown) << c.name;
        if (!c.shown.isEmpty()) {
            EXPECT_EQ(closer.Title(), Application->Title()) << c.name;
        }
        EXPECT_FALSE(box->Checked()) << c.name << ": both clicks changed the box";
        // Frees the main form within the loop, so that the form of the next case becomes the main
        // form in its turn.
        delete form;
    }
}

TEST(Application, ExceptionThatReachesQtIsStillShown)
{
    RaisingObject object;
    ModalCloser closer;
    // Qt takes ownership of a posted event and delivers it from the event loop, here while
    // WaitUntil waits. The exception therefore leaves through Qt's dispatch and not through this
    // function.
    QCoreApplication::postEvent(&object, new QEvent(QEvent::User));
    EXPECT_TRUE(WaitUntil([&] { return closer.Count() == 1; }));
    EXPECT_EQ(closer.Text(), QStringLiteral("Raised while handling an event"));
}

TEST(ProgramEntry, ExceptionAtStartUpEndsTheProgramWithItsMessage)
{
    testing::internal::CaptureStderr();
    // An exception that leaves the start-up function becomes exit code 1 and a message on the
    // error stream. A function that simply returns gives 0 and writes nothing.
    const int failed = RunProgram([] {
        TUndescribedForm *form = nullptr;
        Application->CreateForm(form);
        Application->Run();
        ADD_FAILURE() << "Run is not reached";
    });
    // Also ends the capture. GoogleTest allows one capture of a stream at a time, so this has to
    // come before the next CaptureStderr.
    const std::string error = testing::internal::GetCapturedStderr();
    EXPECT_EQ(failed, 1);
    EXPECT_NE(error.find("Resource TUNDESCRIBEDFORM not found"), std::string::npos) << error;

    testing::internal::CaptureStderr();
    EXPECT_EQ(RunProgram([] {}), 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST(Dialogs, MessageBoxesReturnOnceClosed)
{
    {
        // Each closer lives in its own block, so one is gone before the next, with another key,
        // takes over.
        ModalCloser closer;
        ShowMessage(QStringLiteral("La date de fin doit \u00eatre sup\u00e9rieure"));
        EXPECT_EQ(closer.Texts(), QStringList({"La date de fin doit \u00eatre sup\u00e9rieure"}));
        EXPECT_EQ(closer.Title(), Application->Title());
    }
    {
        ModalCloser closer(Qt::Key_Return);
        EXPECT_EQ(MessageDlg(QStringLiteral("Apply?"), mtConfirmation, mbOK | mbCancel), mrOk);
    }
    {
        ModalCloser closer(Qt::Key_Escape);
        EXPECT_EQ(MessageDlg(QStringLiteral("Apply?"), mtConfirmation, mbOK | mbCancel), mrCancel);
    }
}

TEST(Forms, ShowModalReturnsTheModalResult)
{
    TForm dialog(nullptr);
    // Queued first because ShowModal does not return until the form is done; the function runs
    // while the form is on screen.
    QTimer::singleShot(0, [&] {
        EXPECT_TRUE(dialog.Visible());
        dialog.SetModalResult(mrOk);
    });
    EXPECT_EQ(dialog.ShowModal(), mrOk);
    EXPECT_FALSE(dialog.Visible());

    QTimer::singleShot(0, [&] { dialog.Close(); });
    // The same form is shown a second time, and the mrOk left by the first showing must not come
    // back as its result.
    EXPECT_EQ(dialog.ShowModal(), mrCancel) << "closing the window cancels";

    dialog.Show();
    // The form is already visible here, and a visible form cannot be made modal.
    EXPECT_THROW(dialog.ShowModal(), EInvalidOperation);
}
