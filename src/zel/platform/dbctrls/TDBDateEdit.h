#pragma once

#include <zel/platform/dbctrls/TFieldDataLink.h>

#include <zel/platform/db/TDataSource.h>
#include <zel/platform/ui/TWinControl.h>

#include <QPointer>

class QCalendarWidget;
class QDate;
class QLineEdit;

namespace zel {

// A date box on a date field of the current record (QLineEdit), with a calendar that its button,
// F4 or Alt+Down opens. It is empty for Null, and an emptied box writes Null. Typing puts the
// dataset in edit state (as the data source allows); the typed date is written when the box is
// left, on Enter or when the record is posted, and a text that is no date then raises and stays to
// be corrected. A date picked in the calendar is written at once. Escape cancels the edit of the
// record.
class TDBDateEdit : public TWinControl
{
    Q_OBJECT
    Q_PROPERTY(zel::TControl::TAnchors Anchors READ Anchors WRITE SetAnchors)
    Q_CLASSINFO("default:Anchors", "[akLeft, akTop]")
    Q_PROPERTY(zel::TColor Color READ Color WRITE SetColor)
    Q_CLASSINFO("default:Color", "clWindow")
    Q_PROPERTY(QString DataField READ DataField WRITE SetDataField)
    Q_PROPERTY(zel::TDataSource *DataSource READ DataSource WRITE SetDataSource)
    Q_PROPERTY(bool Enabled READ Enabled WRITE SetEnabled)
    Q_CLASSINFO("default:Enabled", "True")
    Q_PROPERTY(zel::TFont *Font READ Font WRITE SetFont)
    Q_CLASSINFO("stored:Font", "IsFontStored")
    Q_PROPERTY(bool ParentColor READ ParentColor WRITE SetParentColor)
    Q_CLASSINFO("default:ParentColor", "False")
    Q_PROPERTY(bool ParentFont READ ParentFont WRITE SetParentFont)
    Q_CLASSINFO("default:ParentFont", "True")
    Q_PROPERTY(bool ReadOnly READ ReadOnly WRITE SetReadOnly)
    Q_CLASSINFO("default:ReadOnly", "False")
    Q_PROPERTY(qint32 TabOrder READ TabOrder WRITE SetTabOrder)
    Q_CLASSINFO("default:TabOrder", "-1")
    Q_PROPERTY(bool TabStop READ TabStop WRITE SetTabStop)
    Q_CLASSINFO("default:TabStop", "True")
    Q_PROPERTY(bool Visible READ Visible WRITE SetVisible)
    Q_CLASSINFO("default:Visible", "True")
    Q_PROPERTY(zel::TNotifyEvent OnChange MEMBER OnChange)
    Q_PROPERTY(zel::TNotifyEvent OnEnter MEMBER OnEnter)
    Q_PROPERTY(zel::TNotifyEvent OnExit MEMBER OnExit)

public:
    Q_INVOKABLE explicit TDBDateEdit(zel::TComponent *AOwner);
    ~TDBDateEdit() override;

    const QString &DataField() const { return link_.FieldName(); }
    void SetDataField(const QString &fieldName) { link_.SetFieldName(fieldName); }
    TDataSource *DataSource() const { return link_.DataSource(); }
    void SetDataSource(TDataSource *dataSource);
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool readOnly);
    TField *Field() const { return link_.Field(); }
    QString Text() const;
    // The calendar, shown while it is open.
    QCalendarWidget *Calendar() const;
    // Opens the calendar on the date shown, or on today.
    void DropDown();

    // Fires when the text changes, by the user or because another record shows.
    TNotifyEvent OnChange;

protected:
    QPalette::ColorRole BackgroundRole() const override { return QPalette::Base; }
    bool WidgetEvent(QObject *watched, QEvent *event) override;

private:
    QLineEdit *LineEdit() const;
    bool CanEdit() const;
    void ShowField();
    void UserTyped();
    void UserPicked(const QDate &date);
    void CalendarClosed();
    // Writes the date the user typed and has not written yet.
    void UpdateRecord();

    TFieldDataLink link_;
    QPointer<QCalendarWidget> calendar_;
    bool readOnly_ = false;
    bool pending_ = false;
};

} // namespace zel
