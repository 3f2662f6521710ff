#pragma once

#include <zel/platform/dbctrls/TFieldDataLink.h>

#include <zel/platform/db/TDataSource.h>
#include <zel/platform/ui/TCustomMemo.h>

namespace zel {

// A memo on a text field of the current record. Typing puts the dataset in edit state (as the
// data source allows); the text is written when the memo is left or the record posted, an empty
// text as Null. Escape cancels the edit of the record.
class TDBMemo : public TCustomMemo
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
    Q_PROPERTY(zel::TCustomMemo::TScrollStyle ScrollBars READ ScrollBars WRITE SetScrollBars)
    Q_CLASSINFO("default:ScrollBars", "ssNone")
    Q_PROPERTY(qint32 TabOrder READ TabOrder WRITE SetTabOrder)
    Q_CLASSINFO("default:TabOrder", "-1")
    Q_PROPERTY(bool TabStop READ TabStop WRITE SetTabStop)
    Q_CLASSINFO("default:TabStop", "True")
    Q_PROPERTY(bool Visible READ Visible WRITE SetVisible)
    Q_CLASSINFO("default:Visible", "True")
    Q_PROPERTY(bool WordWrap READ WordWrap WRITE SetWordWrap)
    Q_CLASSINFO("default:WordWrap", "True")
    Q_PROPERTY(zel::TNotifyEvent OnChange MEMBER OnChange)
    Q_PROPERTY(zel::TNotifyEvent OnEnter MEMBER OnEnter)
    Q_PROPERTY(zel::TNotifyEvent OnExit MEMBER OnExit)

public:
    Q_INVOKABLE explicit TDBMemo(zel::TComponent *AOwner);
    ~TDBMemo() override;

    const QString &DataField() const { return link_.FieldName(); }
    void SetDataField(const QString &fieldName) { link_.SetFieldName(fieldName); }
    TDataSource *DataSource() const { return link_.DataSource(); }
    void SetDataSource(TDataSource *dataSource);
    TField *Field() const { return link_.Field(); }

protected:
    bool CanEdit() const override;
    void UserChanged() override;
    void DoExit() override;
    bool WidgetEvent(QObject *watched, QEvent *event) override;

private:
    void ShowField();
    // Writes the text the user typed and has not written yet.
    void UpdateRecord();

    TFieldDataLink link_;
    bool pending_ = false;
};

} // namespace zel
