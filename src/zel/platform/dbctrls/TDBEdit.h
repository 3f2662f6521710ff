#pragma once

#include <zel/platform/dbctrls/TFieldDataLink.h>

#include <zel/platform/db/TDataSource.h>
#include <zel/platform/ui/TWinControl.h>

class QLineEdit;

namespace zel {

// A text box showing a field of the current record (QLineEdit): its DisplayText, and its Text
// while the box has the focus and can edit. Typing puts the dataset in edit state (as the data
// source allows) and writes the text into the field (SetText); a text that does not convert yet is
// written when the box is left or Enter is pressed, and then raises. Escape cancels the edit of
// the record.
class TDBEdit : public TWinControl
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
    Q_PROPERTY(qint32 MaxLength READ MaxLength WRITE SetMaxLength)
    Q_CLASSINFO("default:MaxLength", "0")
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
    Q_INVOKABLE explicit TDBEdit(zel::TComponent *AOwner);
    ~TDBEdit() override;

    const QString &DataField() const { return link_.FieldName(); }
    void SetDataField(const QString &fieldName) { link_.SetFieldName(fieldName); }
    TDataSource *DataSource() const { return link_.DataSource(); }
    void SetDataSource(TDataSource *dataSource);
    qint32 MaxLength() const { return maxLength_; }
    void SetMaxLength(qint32 maxLength);
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool readOnly);
    TField *Field() const { return link_.Field(); }
    QString Text() const;

    // Fires when the text changes, by the user or because another record shows.
    TNotifyEvent OnChange;

protected:
    QPalette::ColorRole BackgroundRole() const override { return QPalette::Base; }
    bool WidgetEvent(QObject *watched, QEvent *event) override;

private:
    QLineEdit *LineEdit() const;
    void ShowField();
    void UserEdited();
    // Writes a text that did not convert while it was typed; raises when it still does not.
    void UpdateRecord();

    TFieldDataLink link_;
    qint32 maxLength_ = 0;
    bool readOnly_ = false;
    bool showing_ = false;
    bool pending_ = false;
};

} // namespace zel
