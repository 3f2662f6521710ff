/*
 * Carries text both ways between a line edit and one field of the current record. Notices from the
 * data link arrive in ShowField, which refills the box; typing arrives in UserEdited, which puts
 * the record in edit state and tries to store the text at once, leaving text that does not convert
 * to UpdateRecord. While showing_ is set a change of the field does not refill the box, and
 * pending_ marks text the field has not taken yet.
 */
#include <zel/platform/dbctrls/TDBEdit.h>

#include <zel/platform/core/ClassRegistry.h>
#include <zel/platform/core/Exceptions.h>
#include <zel/platform/db/TDataSet.h>

#include <QKeyEvent>
#include <QLineEdit>
#include <QScopeGuard>

namespace zel {

namespace {
[[maybe_unused]] const bool registered = (RegisterClass<TDBEdit>(), true);
} // namespace

TDBEdit::TDBEdit(TComponent *AOwner)
    : TWinControl(AOwner, new QLineEdit, Qt::ClickFocus)
{
    SetTabStop(true);
    SetParentColor(false);
    SetBounds(0, 0, 121, 21);
    link_.OnDataChange = [this] { ShowField(); };
    QObject::connect(LineEdit(), &QLineEdit::textEdited, this,
                     [this] { Guard([this] { UserEdited(); }); });
    // textChanged also comes from the setText in ShowField, so OnChange reports a new record as
    // well as typing; it stays silent while the form loads.
    QObject::connect(LineEdit(), &QLineEdit::textChanged, this, [this] {
        Guard([this] {
            if (!Loading())
                OnChange(this);
        });
    });
    QObject::connect(LineEdit(), &QLineEdit::editingFinished, this,
                     [this] { Guard([this] { UpdateRecord(); }); });
    ShowField();
}

TDBEdit::~TDBEdit()
{
    BeginDestroy();
    // Cleared before the source is detached, so that detaching cannot call back into a box being
    // destroyed.
    link_.OnDataChange = nullptr;
    link_.SetDataSource(nullptr);
}

QLineEdit *TDBEdit::LineEdit() const
{
    return static_cast<QLineEdit *>(Widget());
}

QString TDBEdit::Text() const
{
    return LineEdit()->text();
}

void TDBEdit::SetDataSource(TDataSource *dataSource)
{
    if (dataSource == link_.DataSource())
        return;
    link_.SetDataSource(dataSource);
    ShowField();
}

void TDBEdit::SetMaxLength(qint32 maxLength)
{
    // A negative length counts as 0, and 0 means no limit of its own: -5 is stored as 0 and gives
    // the widget 32767, Qt's default.
    maxLength_ = std::max(maxLength, 0);
    LineEdit()->setMaxLength(maxLength_ > 0 ? maxLength_ : 32767);
}

void TDBEdit::SetReadOnly(bool readOnly)
{
    readOnly_ = readOnly;
    ShowField();
}

void TDBEdit::ShowField()
{
    if (Destroying())
        return;
    const TField *field = link_.Field();
    const bool canEdit = !readOnly_ && field != nullptr && !field->ReadOnly() &&
                         !field->Calculated() && link_.DataSet()->CanModify();
    // Set before the early returns below, so the box locks or unlocks even while its text has to
    // stay.
    LineEdit()->setReadOnly(!canEdit);
    LineEdit()->setAccessibleName(field != nullptr ? field->DisplayLabel() : QString());
    if (showing_)
        return;
    // The user's own text stays while it waits to be written.
    if (pending_ && link_.Editing())
        return;
    // Reached with pending_ set only when the record is no longer being edited: the unwritten text
    // then gives way to the field's.
    pending_ = false;
    showing_ = true;
    const bool edited = canEdit && LineEdit()->hasFocus();
    LineEdit()->setText(field == nullptr ? QString()
                        : edited         ? field->Text()
                                         : field->DisplayText());
    showing_ = false;
}

void TDBEdit::UserEdited()
{
    TField *field = link_.Field();
    if (field == nullptr)
        return;
    const QString text = LineEdit()->text();
    bool editing = false;
    {
        // The text typed stays as it is while the record goes into edit state and takes it.
        showing_ = true;
        const auto shown = qScopeGuard([this] { showing_ = false; });
        editing = link_.Edit();
        if (editing) {
            try {
                field->SetText(text);
                pending_ = false;
            } catch (const EConvertError &) {
                // A date or a number half typed: written once the user is done with it.
                pending_ = true;
            }
        }
    }
    // The block above has ended, so showing_ is false again and ShowField can replace the typed
    // text with the field's value.
    if (!editing)
        ShowField();
}

void TDBEdit::UpdateRecord()
{
    TField *field = link_.Field();
    if (!pending_ || field == nullptr || !link_.Editing())
        return;
    showing_ = true;
    const auto shown = qScopeGuard([this] { showing_ = false; });
    // If this raises, pending_ stays set and the next Enter or exit tries again; the scope guard
    // still resets showing_.
    field->SetText(LineEdit()->text());
    pending_ = false;
}

bool TDBEdit::WidgetEvent(QObject *watched, QEvent *event)
{
    // The text changes between the shown and the edited form as the focus comes and goes.
    if (watched == Widget() &&
        (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
        ShowField();
    if (watched == Widget() && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape && link_.Editing()) {
        Guard([this] {
            // Cleared before Cancel, so that a ShowField it causes does not keep the typed text.
            pending_ = false;
            link_.DataSet()->Cancel();
        });
        return true;
    }
    return TWinControl::WidgetEvent(watched, event);
}

} // namespace zel
