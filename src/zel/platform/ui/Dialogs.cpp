/*
 * Turns the classic dialog types and button flags into a modal Qt message box, and the button the
 * user chose back into a modal result. One table serves both directions, so each button is
 * requested and reported through the same row. ShowMessage is MessageDlg with fixed arguments, and
 * MessageDlg asks DialogParent which window the box belongs to.
 */
#include <zel/platform/ui/Dialogs.h>

#include <zel/platform/ui/TApplication.h>
#include <zel/platform/ui/TCustomForm.h>

#include <QApplication>
#include <QMessageBox>

namespace zel {

namespace {

QMessageBox::Icon iconOf(TMsgDlgType type)
{
    switch (type) {
    case mtWarning:
        return QMessageBox::Warning;
    case mtError:
        return QMessageBox::Critical;
    case mtInformation:
        return QMessageBox::Information;
    case mtConfirmation:
        return QMessageBox::Question;
    case mtCustom:
        break;
    }
    return QMessageBox::NoIcon;
}

struct ButtonMap
{
    TMsgDlgBtn button;
    QMessageBox::StandardButton standard;
    TModalResult result;
};

// A button needs a row here both to be shown and to be reported: mbYes | mbNo shows Yes and No,
// and a click on No returns mrNo.
constexpr ButtonMap buttonMap[] = {
    {mbYes, QMessageBox::Yes, mrYes},
    {mbNo, QMessageBox::No, mrNo},
    {mbOK, QMessageBox::Ok, mrOk},
    {mbCancel, QMessageBox::Cancel, mrCancel},
    {mbAbort, QMessageBox::Abort, mrAbort},
    {mbRetry, QMessageBox::Retry, mrRetry},
    {mbIgnore, QMessageBox::Ignore, mrIgnore},
};

QString title()
{
    return Application != nullptr ? Application->Title() : QCoreApplication::applicationName();
}

} // namespace

QWidget *DialogParent()
{
    QWidget *active = QApplication::activeWindow();
    // Climbs through nested popups to the window that opened them; a popup without a parent ends
    // the loop and is returned itself.
    while (active != nullptr && active->windowType() == Qt::Popup && active->parentWidget())
        active = active->parentWidget()->window();
    if (active != nullptr)
        return active;
    if (Application != nullptr && Application->MainForm() != nullptr)
        return Application->MainForm()->Widget();
    return nullptr;
}

void ShowMessage(const QString &text)
{
    MessageDlg(text, mtCustom, mbOK);
}

TModalResult MessageDlg(const QString &text, TMsgDlgType type, TMsgDlgButtons buttons)
{
    QMessageBox::StandardButtons standard;
    for (const ButtonMap &entry : buttonMap)
        if (buttons.testFlag(entry.button))
            standard |= entry.standard;
    // When no flag matched a row the box still gets OK, and a click on it returns mrOk.
    if (standard == QMessageBox::NoButton)
        standard = QMessageBox::Ok;
    QMessageBox box(iconOf(type), title(), text, standard, DialogParent());
    const auto chosen = QMessageBox::StandardButton(box.exec());
    for (const ButtonMap &entry : buttonMap)
        if (entry.standard == chosen)
            return entry.result;
    // Reached only when exec returned a value that no row holds.
    return mrCancel;
}

} // namespace zel
