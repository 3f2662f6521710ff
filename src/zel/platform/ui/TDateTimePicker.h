#pragma once

#include <zel/platform/ui/TWinControl.h>

#include <zel/platform/core/DateTime.h>
#include <zel/platform/core/Exceptions.h>

#include <QPointer>

class QDateEdit;

namespace zel {

// A date field with a calendar drop-down (QDateEdit). The value held is a whole TDateTime, date
// and time of day, though only the date shows; it starts at the moment of creation. The date can
// be typed or picked in the calendar, which the button, F4 or Alt+Down opens; Tab leaves the
// field. OnChange fires when the user changes the date, OnDropDown and OnCloseUp each time the
// calendar opens and closes, whether the date changed or not. The calendar taking the focus is
// not leaving the field (no OnExit).
class TDateTimePicker : public TWinControl
{
    Q_OBJECT
    Q_PROPERTY(zel::TControl::TAnchors Anchors READ Anchors WRITE SetAnchors)
    Q_CLASSINFO("default:Anchors", "[akLeft, akTop]")
    Q_PROPERTY(zel::TColor Color READ Color WRITE SetColor)
    Q_CLASSINFO("default:Color", "clWindow")
    Q_CLASSINFO("stored:Color", "IsColorStored")
    Q_PROPERTY(bool Enabled READ Enabled WRITE SetEnabled)
    Q_CLASSINFO("default:Enabled", "True")
    Q_PROPERTY(zel::TFont *Font READ Font WRITE SetFont)
    Q_CLASSINFO("stored:Font", "IsFontStored")
    Q_PROPERTY(bool ParentColor READ ParentColor WRITE SetParentColor)
    Q_CLASSINFO("default:ParentColor", "False")
    Q_PROPERTY(bool ParentFont READ ParentFont WRITE SetParentFont)
    Q_CLASSINFO("default:ParentFont", "True")
    Q_PROPERTY(qint32 TabOrder READ TabOrder WRITE SetTabOrder)
    Q_CLASSINFO("default:TabOrder", "-1")
    Q_PROPERTY(bool TabStop READ TabStop WRITE SetTabStop)
    Q_CLASSINFO("default:TabStop", "True")
    Q_PROPERTY(bool Visible READ Visible WRITE SetVisible)
    Q_CLASSINFO("default:Visible", "True")
    Q_PROPERTY(zel::TNotifyEvent OnChange MEMBER OnChange)
    Q_PROPERTY(zel::TNotifyEvent OnCloseUp MEMBER OnCloseUp)
    Q_PROPERTY(zel::TNotifyEvent OnDropDown MEMBER OnDropDown)
    Q_PROPERTY(zel::TNotifyEvent OnEnter MEMBER OnEnter)
    Q_PROPERTY(zel::TNotifyEvent OnExit MEMBER OnExit)

public:
    Q_INVOKABLE explicit TDateTimePicker(zel::TComponent *AOwner);
    ~TDateTimePicker() override;

    // The whole value held, date and time of day.
    TDateTime Date() const { return value_; }
    // Replaces the date and keeps the time of day held. Raises EDateTimeError for a date the
    // picker cannot show (before 1601 or after 9999).
    void SetDate(TDateTime date);
    // The time of day held.
    TDateTime Time() const;
    // Replaces the time of day and keeps the date.
    void SetTime(TDateTime time);
    TDateTime DateTime() const { return value_; }
    // Raises EDateTimeError for a date the picker cannot show.
    void SetDateTime(TDateTime value);
    // True while the calendar is open.
    bool DroppedDown() const { return droppedDown_; }

    TNotifyEvent OnChange;
    TNotifyEvent OnCloseUp;
    TNotifyEvent OnDropDown;

protected:
    QPalette::ColorRole BackgroundRole() const override { return QPalette::Base; }
    bool WidgetEvent(QObject *watched, QEvent *event) override;

private:
    QDateEdit *Edit() const;
    void ShowValue();
    // Opens the calendar the way its button does.
    void DropDown();
    void Closed();

    TDateTime value_;
    bool showingValue_ = false;
    bool droppedDown_ = false;
    QPointer<QWidget> calendar_;
};

// A value the date-time picker refuses.
class EDateTimeError : public Exception
{
public:
    using Exception::Exception;
};

} // namespace zel
