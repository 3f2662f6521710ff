#pragma once

#include <zel/platform/ui/ModalResult.h>

#include <QFlags>
#include <QString>

class QWidget;

namespace zel {

enum TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };

enum TMsgDlgBtn : unsigned {
    mbYes = 0x01,
    mbNo = 0x02,
    mbOK = 0x04,
    mbCancel = 0x08,
    mbAbort = 0x10,
    mbRetry = 0x20,
    mbIgnore = 0x40,
};
Q_DECLARE_FLAGS(TMsgDlgButtons, TMsgDlgBtn)
Q_DECLARE_OPERATORS_FOR_FLAGS(TMsgDlgButtons)

// Shows text in a modal message box with an OK button, titled with the application's title, and
// returns once the user has closed it.
void ShowMessage(const QString &text);

// Shows text in a modal message box with the icon of type and the buttons asked for; returns the
// button chosen (mrOk, mrYes...), or mrCancel when the box was closed otherwise.
TModalResult MessageDlg(const QString &text, TMsgDlgType type, TMsgDlgButtons buttons);

// The window a message box belongs to: the active window (the one a drop-down opened from, while
// one is open), else the main form's, else none.
QWidget *DialogParent();

} // namespace zel
