/*
 * A one-line text control built around a QLineEdit, which holds the text and the read-only flag.
 * Edits by the user and calls to SetText both come back through the textChanged signal, which
 * leads to the virtual Change and so to OnChange.
 */
#include <zel/platform/ui/TEdit.h>

#include <zel/platform/core/ClassRegistry.h>

#include <QLineEdit>

namespace zel {

namespace {
[[maybe_unused]] const bool registered = (RegisterClass<TEdit>(), true);
} // namespace

TEdit::TEdit(TComponent *AOwner)
    : TWinControl(AOwner, new QLineEdit, Qt::ClickFocus)
{
    // Replaces the Qt::ClickFocus policy given above with Qt::StrongFocus, so Tab reaches the box
    // too.
    SetTabStop(true);
    SetParentColor(false);
    SetBounds(0, 0, 121, 21);
    QObject::connect(LineEdit(), &QLineEdit::textChanged, this, [this] {
        Guard([this] {
            if (!Loading())
                Change();
        });
    });
}

QLineEdit *TEdit::LineEdit() const
{
    return static_cast<QLineEdit *>(Widget());
}

QString TEdit::Text() const
{
    return LineEdit()->text();
}

void TEdit::SetText(const QString &text)
{
    LineEdit()->setText(text);
}

void TEdit::SetMaxLength(qint32 maxLength)
{
    // A negative limit counts as 0.
    maxLength_ = std::max(maxLength, 0);
    // QLineEdit's own "no limit" is 32767 characters.
    LineEdit()->setMaxLength(maxLength_ > 0 ? maxLength_ : 32767);
}

bool TEdit::ReadOnly() const
{
    return LineEdit()->isReadOnly();
}

void TEdit::SetReadOnly(bool readOnly)
{
    LineEdit()->setReadOnly(readOnly);
}

void TEdit::Change()
{
    OnChange(this);
}

} // namespace zel
