/*
 * Runs a top-level window whose bounds include the frame, while Qt sizes only the inside.
 * AfterConstruction reads the form's descriptions, and the first show places the window once.
 * WidgetEvent turns what happens to the window back into bounds, visibility and the modal result,
 * and ShowModal waits in a loop that SetModalResult or hiding the window ends. applyingBounds_
 * marks the form's own moves so that they are not handled as the user's.
 */
#include <zel/platform/ui/TCustomForm.h>

#include <zel/platform/ui/TApplication.h>
#include <zel/platform/ui/TButton.h>
#include <zel/platform/ui/TForm.h>

#include <zel/platform/core/Exceptions.h>
#include <zel/platform/core/TReader.h>
#include <zel/platform/core/TResourceStream.h>

#include <QCloseEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace zel {

TCustomForm::TCustomForm(TComponent *AOwner)
    : TWinControl(AOwner, new QWidget(nullptr, Qt::Window), Qt::NoFocus)
    , pixelsPerInch_(ScreenPixelsPerInch())
{
    UpdateVisible(false);
    SetCaptionFollowsName(true);
    SetParentFont(false);
    SetColor(clBtnFace);
    SetBounds(0, 0, 320, 240);
}

TCustomForm::~TCustomForm()
{
    BeginDestroy();
    // Owned components go first, without telling each other: freeing a form stays linear.
    DestroyComponents();
}

void TCustomForm::AfterConstruction()
{
    TWinControl::AfterConstruction();
    bool read = false;
    QList<const QMetaObject *> classes;
    // Must run after construction, when metaObject() names the real class. Prepending puts the
    // base first, so a class's description is read over that of its base; a plain TForm gives an
    // empty list and needs no resource.
    for (const QMetaObject *c = metaObject();
         c != &TForm::staticMetaObject && c != &TCustomForm::staticMetaObject; c = c->superClass())
        classes.prepend(c);
    if (!classes.isEmpty()) {
        for (const QMetaObject *c : std::as_const(classes)) {
            const QString resource = StreamClassName(*c).toUpper();
            // A class may lack a resource as long as another in the chain has one.
            if (!TResourceStream::Exists(resource))
                continue;
            TResourceStream stream(resource);
            TReader reader(stream);
            reader.ReadRootComponent(this);
            read = true;
        }
        if (!read)
            throw EResNotFound(QStringLiteral("Resource %1 not found: the form %2 has no "
                                              "description")
                                   .arg(ClassName().toUpper(), ClassName()));
    }
    OnCreate(this);
}

void TCustomForm::SetVisible(bool visible)
{
    if (Loading()) {
        UpdateVisible(visible);
        return;
    }
    if (!visible) {
        Widget()->hide();
        UpdateVisible(false);
        return;
    }
    if (!positioned_) {
        // Set once, so later shows keep the place the user gave the window.
        positioned_ = true;
        ApplyPosition();
    }
    Widget()->show();
    Widget()->raise();
    Widget()->activateWindow();
    UpdateVisible(true);
}

void TCustomForm::Close()
{
    Widget()->close();
}

TModalResult TCustomForm::ShowModal()
{
    if (Visible())
        throw EInvalidOperation(
            QStringLiteral("%1 is already visible and cannot be shown modally").arg(Name()));
    modalResult_ = mrNone;
    Widget()->setWindowModality(Qt::ApplicationModal);
    QEventLoop loop;
    // Set before Show, since a handler that runs during the showing may already set a result or
    // hide the form. Quitting a loop that has not started has no effect, so the test below skips
    // exec in that case.
    modalLoop_ = &loop;
    Show();
    if (modalResult_ == mrNone && Visible())
        loop.exec(QEventLoop::DialogExec);
    modalLoop_ = nullptr;
    Hide();
    Widget()->setWindowModality(Qt::NonModal);
    return modalResult_;
}

void TCustomForm::SetModalResult(TModalResult result)
{
    modalResult_ = result;
    if (result != mrNone && modalLoop_ != nullptr)
        modalLoop_->quit();
}

QSize TCustomForm::ClientSize() const
{
    return Widget()->size();
}

void TCustomForm::SetClientWidth(qint32 width)
{
    // Adds the frame: with 336 outside and 320 inside, a client width of 400 becomes an outer
    // width of 416.
    SetBounds(Left(), Top(), width + Width() - ClientWidth(), Height());
}

void TCustomForm::SetClientHeight(qint32 height)
{
    SetBounds(Left(), Top(), Width(), height + Height() - ClientHeight());
}

void TCustomForm::GetChildren(const TGetChildProc &proc, TComponent *root)
{
    TWinControl::GetChildren(proc, root);
    if (root != this)
        return;
    for (int i = 0; i < ComponentCount(); ++i)
        if (!Components(i)->HasParent())
            proc(Components(i));
}

void TCustomForm::Loaded()
{
    TWinControl::Loaded();
    if (Visible()) {
        // While loading, SetVisible only recorded the value. The field goes back to false so that
        // Visible does not report true before the window is shown.
        UpdateVisible(false);
        SetVisible(true);
    }
}

void TCustomForm::TextChanged()
{
    Widget()->setWindowTitle(Caption());
}

QMargins TCustomForm::FrameMargins() const
{
    if (const QWindow *window = Widget()->windowHandle())
        return window->frameMargins();
    return {};
}

void TCustomForm::ApplyBounds()
{
    // Qt places a window by its frame but sizes it by its inside; the frame is known only once
    // the window exists, and the outer bounds are applied again when it becomes known.
    const QMargins frame = FrameMargins();
    appliedMargins_ = frame;
    applyingBounds_ = true;
    Widget()->move(Left(), Top());
    // An outer width of 336 with 8 on each side gives 320 inside; a frame wider than the bounds
    // gives 0.
    Widget()->resize(qMax(0, Width() - frame.left() - frame.right()),
                     qMax(0, Height() - frame.top() - frame.bottom()));
    applyingBounds_ = false;
}

void TCustomForm::ApplyPosition()
{
    QRect area;
    const QScreen *screen = QGuiApplication::primaryScreen();
    const TCustomForm *mainForm = Application != nullptr ? Application->MainForm() : nullptr;
    const auto *ownerForm = qobject_cast<const TCustomForm *>(Owner());
    switch (position_) {
    case poScreenCenter:
        if (screen != nullptr)
            area = screen->availableGeometry();
        break;
    case poDesktopCenter:
        if (screen != nullptr)
            area = screen->availableVirtualGeometry();
        break;
    case poOwnerFormCenter:
    case poMainFormCenter: {
        // An owner that is not a form falls back to the main form; if the chosen form is hidden or
        // is this one, the screen is used.
        const TCustomForm *center =
            position_ == poOwnerFormCenter && ownerForm != nullptr ? ownerForm : mainForm;
        if (center != nullptr && center != this && center->Visible())
            area = center->BoundsRect();
        else if (screen != nullptr)
            area = screen->availableGeometry();
        break;
    }
    case poDefault:
    case poDefaultPosOnly:
        // The window system chooses the place.
        Widget()->setAttribute(Qt::WA_Moved, false);
        break;
    case poDesigned:
    case poDefaultSizeOnly:
        break;
    }
    // The area stays invalid where no centring is asked for or there is no screen, which leaves
    // the bounds alone. On an area 1920 wide starting at 0, a form 320 wide gets left 800.
    if (area.isValid())
        SetBounds(area.x() + (area.width() - Width()) / 2,
                  area.y() + (area.height() - Height()) / 2, Width(), Height());
}

bool TCustomForm::WidgetEvent(QObject *watched, QEvent *event)
{
    if (watched == Widget()) {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
            if (!applyingBounds_ && Widget()->isVisible()) {
                // Different margins mean the frame itself changed, not that the user resized the
                // window: the outer bounds stay and the inside is refitted, hence the separate
                // ClientSizeChanged.
                if (FrameMargins() != appliedMargins_) {
                    ApplyBounds();
                    ClientSizeChanged();
                } else {
                    const QRect frame = Widget()->frameGeometry();
                    SetBounds(frame.x(), frame.y(), frame.width(), frame.height());
                }
            }
            break;
        case QEvent::Close:
            // Close arrives before the window hides, so the result is ready when Hide ends the
            // loop; one already set is kept. Hiding without closing leaves mrNone.
            if (modalLoop_ != nullptr && modalResult_ == mrNone)
                modalResult_ = mrCancel;
            if (Application != nullptr && Application->MainForm() == this)
                Application->Terminate();
            break;
        case QEvent::Show:
            // Spontaneous events come from the window system, as when minimising, and leave
            // Visible as it was.
            if (!event->spontaneous())
                UpdateVisible(true);
            break;
        case QEvent::Hide:
            if (!event->spontaneous()) {
                UpdateVisible(false);
                if (modalLoop_ != nullptr)
                    modalLoop_->quit();
            }
            break;
        case QEvent::KeyPress:
            // Reaches the form only when the control with the focus left the key alone.
            if (DialogKey(static_cast<QKeyEvent *>(event)->key()))
                return true;
            break;
        default:
            break;
        }
    }
    return TWinControl::WidgetEvent(watched, event);
}

bool TCustomForm::DialogKey(int key)
{
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    if (!enter && key != Qt::Key_Escape)
        return false;
    // Only components the form owns are searched, in their order, and the first match for which
    // CanFocus holds wins.
    for (int i = 0; i < ComponentCount(); ++i) {
        auto *button = qobject_cast<TButton *>(Components(i));
        if (button == nullptr || !(enter ? button->Default() : button->Cancel()) ||
            !button->CanFocus())
            continue;
        button->Click();
        return true;
    }
    return false;
}

TCustomForm *GetParentForm(const TControl *control)
{
    if (control == nullptr)
        return nullptr;
    // The outermost parent decides: a button on a panel on a form gives the form, a panel placed
    // nowhere gives null.
    const TControl *top = control;
    while (top->Parent() != nullptr)
        top = top->Parent();
    return qobject_cast<TCustomForm *>(const_cast<TControl *>(top));
}

} // namespace zel
