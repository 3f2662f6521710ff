#include <zel/platform/ui/TDateTimePicker.h>

#include <zel/platform/core/ClassRegistry.h>
#include <zel/platform/core/TFormatSettings.h>

#include <QApplication>
#include <QCalendarWidget>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLocale>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionComboBox>

#include <cmath>

namespace zel {

namespace {

// Qt's date field steps between the parts of the date when asked to move the focus on, which is
// also how Qt moves the focus away from a field it hides: the focus would stay in the hidden
// field, and OnExit would never fire. Tab is handled in WidgetEvent, so this changes no key.
class DateEdit : public QDateEdit
{
protected:
    bool focusNextPrevChild(bool next) override { return QWidget::focusNextPrevChild(next); }
};

[[maybe_unused]] const bool registered = (RegisterClass<TDateTimePicker>(), true);

// The range of the classic picker.
const QDate firstDate(1601, 1, 1);
const QDate lastDate(9999, 12, 31);

TDateTime timeOfDay(TDateTime value)
{
    return std::fabs(value - std::trunc(value));
}

} // namespace

TDateTimePicker::TDateTimePicker(TComponent *AOwner)
    : TWinControl(AOwner, new DateEdit, Qt::ClickFocus)
    , value_(Now())
{
    QDateEdit *edit = Edit();
    edit->setDateRange(firstDate, lastDate);
    edit->setDisplayFormat(FullYearDateFormat(QLocale()));
    edit->setCalendarPopup(true);
    ShowValue();
    SetParentColor(false);
    SetColor(clWindow);
    SetTabStop(true);
    SetBounds(0, 0, 186, 21);
    // The calendar's window is made here so that its opening and closing can be watched.
    calendar_ = edit->calendarWidget()->window();
    Watch(calendar_);
    QObject::connect(edit, &QDateEdit::dateChanged, this, [this](QDate date) {
        Guard([this, date] {
            if (showingValue_ || !date.isValid())
                return;
            value_ = ComposeDateTime(FromQDate(date), timeOfDay(value_));
            OnChange(this);
        });
    });
}

TDateTimePicker::~TDateTimePicker()
{
    BeginDestroy();
}

QDateEdit *TDateTimePicker::Edit() const
{
    return static_cast<QDateEdit *>(Widget());
}

void TDateTimePicker::SetDate(TDateTime date)
{
    SetDateTime(ComposeDateTime(DateOf(date), timeOfDay(value_)));
}

TDateTime TDateTimePicker::Time() const
{
    return timeOfDay(value_);
}

void TDateTimePicker::SetTime(TDateTime time)
{
    SetDateTime(ComposeDateTime(DateOf(value_), timeOfDay(time)));
}

void TDateTimePicker::SetDateTime(TDateTime value)
{
    QDate date;
    try {
        date = ToQDate(value);
    } catch (const EConvertError &e) {
        throw EDateTimeError(e.Message());
    }
    if (date < firstDate || date > lastDate)
        throw EDateTimeError(QStringLiteral("The date %1 is outside the range of a date field "
                                            "(%2 to %3)")
                                 .arg(date.toString(Qt::ISODate), firstDate.toString(Qt::ISODate),
                                      lastDate.toString(Qt::ISODate)));
    value_ = value;
    ShowValue();
}

void TDateTimePicker::ShowValue()
{
    showingValue_ = true;
    Edit()->setDate(ToQDate(value_));
    showingValue_ = false;
}

void TDateTimePicker::DropDown()
{
    QStyleOptionComboBox option;
    option.initFrom(Edit());
    option.editable = true;
    option.subControls = QStyle::SC_All;
    const QRect button = Edit()->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                         QStyle::SC_ComboBoxArrow, Edit());
    const QPointF at = button.center();
    const QPointF global = Edit()->mapToGlobal(at);
    QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(Edit(), &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(Edit(), &release);
}

void TDateTimePicker::Closed()
{
    droppedDown_ = false;
    // Some window systems leave nothing active once a drop-down closes; the field's window takes
    // the activation back, and with it the focus, as it has everywhere else.
    if (QApplication::activeWindow() == nullptr && Edit()->isVisible())
        Edit()->activateWindow();
    OnCloseUp(this);
}

bool TDateTimePicker::WidgetEvent(QObject *watched, QEvent *event)
{
    if (watched == calendar_) {
        if (event->type() == QEvent::Show && !droppedDown_) {
            droppedDown_ = true;
            OnDropDown(this);
        } else if (event->type() == QEvent::Hide && droppedDown_) {
            Closed();
        }
        return false;
    }
    if (watched == Widget() && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
        if ((key->key() == Qt::Key_F4 && modifiers == Qt::NoModifier) ||
            ((key->key() == Qt::Key_Down || key->key() == Qt::Key_Up) &&
             modifiers == Qt::AltModifier)) {
            DropDown();
            return true;
        }
        // Tab leaves the field, as in every other field, instead of moving between the parts
        // of the date (the arrow keys and the separators do that).
        if ((key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) &&
            !(modifiers & (Qt::ControlModifier | Qt::AltModifier))) {
            QKeyEvent tab(QEvent::KeyPress, key->key(), key->modifiers());
            QApplication::sendEvent(Widget()->window(), &tab);
            return true;
        }
    }
    return TWinControl::WidgetEvent(watched, event);
}

} // namespace zel
