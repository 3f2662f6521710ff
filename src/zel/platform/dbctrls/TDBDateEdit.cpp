/*
 * Edits a date field through a line edit with a drop-down calendar. ShowField formats the field
 * into the box; typed text is only marked by pending_ and is parsed and stored later by
 * UpdateRecord, while a day picked in the calendar is stored at once by UserPicked. Both ways of
 * writing go through setFieldDate, and both need CanEdit and a dataset in edit state. WidgetEvent
 * handles the keys of the box and notices the calendar closing, so that focus can return to the
 * box.
 */
#include <zel/platform/dbctrls/TDBDateEdit.h>

#include <zel/platform/core/ClassRegistry.h>
#include <zel/platform/core/Exceptions.h>
#include <zel/platform/db/TField.h>
#include <zel/platform/dbctrls/private/EscapeCancelsEdit.h>

#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStyle>

#include <cmath>

namespace zel {

namespace {

[[maybe_unused]] const bool registered = (RegisterClass<TDBDateEdit>(), true);

const QString dateFormat = QStringLiteral("dd/MM/yyyy");

// The field's date as the box shows it, and the date a text stands for (invalid for none).
QString fieldText(const TField *field)
{
    return field->IsNull() ? QString() : ToQDate(field->AsDateTime()).toString(dateFormat);
}

// The second format accepts a day and month without leading zeros: "5/3/2024" is 5 March 2024. An
// impossible date such as 31/02/2024 fails both and comes back invalid.
QDate dateOfText(const QString &text)
{
    const QDate date = QDate::fromString(text, dateFormat);
    return date.isValid() ? date : QDate::fromString(text, QStringLiteral("d/M/yyyy"));
}

// A field of date and time keeps its time of day.
void setFieldDate(TField *field, const QDate &date)
{
    // The fraction of a TDateTime is its time of day, counted forward even when the day is
    // negative, hence fabs: 45000.75 and -1.75 both give 0.75, which is 18:00. A Null field starts
    // from 0.0, so it gets midnight.
    const TDateTime old = field->IsNull() ? 0.0 : field->AsDateTime();
    field->SetAsDateTime(ComposeDateTime(FromQDate(date), std::fabs(old - std::trunc(old))));
}

} // namespace

TDBDateEdit::TDBDateEdit(TComponent *AOwner)
    : TWinControl(AOwner, new QLineEdit, Qt::ClickFocus)
{
    SetTabStop(true);
    SetParentColor(false);
    SetBounds(0, 0, 121, 21);
    QLineEdit *edit = LineEdit();
    // A popup of the box: the box does not take it as being left, nor does the form.
    calendar_ = new QCalendarWidget(edit);
    calendar_->setWindowFlags(Qt::Popup);
    // Brings the calendar's events to WidgetEvent, which waits for its Hide event.
    Watch(calendar_);
    QAction *button = edit->addAction(edit->style()->standardIcon(QStyle::SP_ArrowDown),
                                      QLineEdit::TrailingPosition);
    QObject::connect(button, &QAction::triggered, this, [this] { Guard([this] { DropDown(); }); });
    QObject::connect(calendar_, &QCalendarWidget::clicked, this,
                     [this](QDate date) { Guard([this, date] { UserPicked(date); }); });
    // A day can also be accepted from the keyboard with Enter, which emits activated and not
    // clicked.
    QObject::connect(calendar_, &QCalendarWidget::activated, this,
                     [this](QDate date) { Guard([this, date] { UserPicked(date); }); });
    QObject::connect(edit, &QLineEdit::textEdited, this,
                     [this] { Guard([this] { UserTyped(); }); });
    QObject::connect(edit, &QLineEdit::editingFinished, this,
                     [this] { Guard([this] { UpdateRecord(); }); });
    QObject::connect(edit, &QLineEdit::textChanged, this, [this] {
        Guard([this] {
            if (!Loading())
                OnChange(this);
        });
    });
    link_.OnDataChange = [this] { ShowField(); };
    link_.OnUpdateData = [this] { UpdateRecord(); };
    // No field is linked yet, so this leaves the box empty and read-only.
    ShowField();
}

TDBDateEdit::~TDBDateEdit()
{
    BeginDestroy();
    link_.OnDataChange = nullptr;
    link_.OnUpdateData = nullptr;
    link_.SetDataSource(nullptr);
}

QLineEdit *TDBDateEdit::LineEdit() const
{
    return static_cast<QLineEdit *>(Widget());
}

QCalendarWidget *TDBDateEdit::Calendar() const
{
    return calendar_;
}

QString TDBDateEdit::Text() const
{
    return LineEdit()->text();
}

void TDBDateEdit::SetDataSource(TDataSource *dataSource)
{
    if (dataSource == link_.DataSource())
        return;
    link_.SetDataSource(dataSource);
    ShowField();
}

void TDBDateEdit::SetReadOnly(bool readOnly)
{
    readOnly_ = readOnly;
    ShowField();
}

bool TDBDateEdit::CanEdit() const
{
    return !readOnly_ && link_.Field() != nullptr && link_.DataSet()->CanModify();
}

void TDBDateEdit::ShowField()
{
    if (Destroying())
        return;
    // Set before the pending_ test, so that the box follows a change of CanEdit even while typed
    // text is waiting.
    LineEdit()->setReadOnly(!CanEdit());
    // The user's own text stays while it waits to be written.
    if (pending_ && link_.Editing())
        return;
    pending_ = false;
    const TField *field = link_.Field();
    LineEdit()->setText(field != nullptr ? fieldText(field) : QString());
}

void TDBDateEdit::UserTyped()
{
    // Set first: putting the dataset in edit shows the record again.
    pending_ = true;
    if (!CanEdit() || !link_.Edit()) {
        pending_ = false;
        ShowField();
    }
}

// Enter and then leaving the box both emit editingFinished, and the data link may ask as well;
// after the first successful write pending_ is false and the later calls do nothing.
void TDBDateEdit::UpdateRecord()
{
    TField *field = link_.Field();
    if (!pending_ || field == nullptr || !link_.Editing())
        return;
    const QString text = LineEdit()->text().trimmed();
    // An emptied box, or one with blanks alone, stores Null.
    if (text.isEmpty()) {
        field->Clear();
    } else {
        const QDate date = dateOfText(text);
        // The exception leaves pending_ set, so the wrong text stays in the box for the user to
        // correct while the dataset is in edit state.
        if (!date.isValid())
            throw EConvertError(
                QStringLiteral("« %1 » n'est pas une date : tapez-la sous la forme jj/mm/aaaa.")
                    .arg(text));
        setFieldDate(field, date);
    }
    pending_ = false;
    // Shows the stored date in full form: "5/3/2024" becomes "05/03/2024".
    ShowField();
}

void TDBDateEdit::DropDown()
{
    // Starts from the text in the box, not from the field, so a date typed but not yet written is
    // the one selected. Selecting it here does not emit clicked or activated, so opening the
    // calendar writes nothing.
    const QDate shown = dateOfText(LineEdit()->text());
    calendar_->setSelectedDate(shown.isValid() ? shown : QDate::currentDate());
    calendar_->move(LineEdit()->mapToGlobal(QPoint(0, LineEdit()->height())));
    calendar_->show();
    calendar_->setFocus(Qt::PopupFocusReason);
}

void TDBDateEdit::UserPicked(const QDate &date)
{
    // Hiding comes first, so focus is already back through CalendarClosed before the field changes
    // or an error is raised.
    calendar_->hide();
    if (!CanEdit() || !link_.Edit()) {
        ShowField();
        return;
    }
    // Cleared before the write, since ShowField would otherwise keep a half-typed text in place of
    // the picked date.
    pending_ = false;
    setFieldDate(link_.Field(), date);
    ShowField();
}

void TDBDateEdit::CalendarClosed()
{
    // A box that is itself hidden, as when its form closes, must not take the focus.
    if (!LineEdit()->isVisible())
        return;
    // Some window systems leave nothing active, and nothing focused, once a popup closes: the box
    // takes them back, unless the user went elsewhere.
    if (QApplication::activeWindow() == nullptr)
        LineEdit()->activateWindow();
    const QWidget *focused = QApplication::focusWidget();
    // The popup is a window of its own, so focus on any widget inside the calendar counts as still
    // being in it.
    if (focused == nullptr || focused->window() == calendar_)
        LineEdit()->setFocus(Qt::PopupFocusReason);
}

bool TDBDateEdit::WidgetEvent(QObject *watched, QEvent *event)
{
    if (watched == calendar_) {
        if (event->type() == QEvent::Hide)
            CalendarClosed();
        // The calendar handles its own events; the key handling below is for the box alone.
        return false;
    }
    if (watched != Widget() || event->type() != QEvent::KeyPress)
        return TWinControl::WidgetEvent(watched, event);
    if (EscapeCancelsEdit(link_, event)) {
        pending_ = false;
        return true;
    }
    const auto *key = static_cast<const QKeyEvent *>(event);
    // The Down key of the numeric pad carries KeypadModifier, which would make the exact
    // comparison with Alt fail.
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
    if ((key->key() == Qt::Key_F4 && modifiers == Qt::NoModifier) ||
        (key->key() == Qt::Key_Down && modifiers == Qt::AltModifier)) {
        DropDown();
        return true;
    }
    return TWinControl::WidgetEvent(watched, event);
}

} // namespace zel
