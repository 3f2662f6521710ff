#pragma once

#include <zel/platform/dbctrls/TFieldDataLink.h>

#include <zel/platform/core/TStringList.h>
#include <zel/platform/db/TDataSource.h>
#include <zel/platform/ui/TCustomRadioGroup.h>

namespace zel {

// A radio group on a field of the current record: each button stands for the line of Values of
// the same place, or for its own line of Items where Values has none, and the button whose value
// is the field's text is chosen (none for Null or another text). Choosing a button puts the
// dataset in edit state (as the data source allows) and writes its value at once; Escape cancels
// the edit of the record.
class TDBRadioGroup : public TCustomRadioGroup
{
    Q_OBJECT
    Q_PROPERTY(zel::TControl::TAnchors Anchors READ Anchors WRITE SetAnchors)
    Q_CLASSINFO("default:Anchors", "[akLeft, akTop]")
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(zel::TColor Color READ Color WRITE SetColor)
    Q_CLASSINFO("stored:Color", "IsColorStored")
    Q_PROPERTY(qint32 Columns READ Columns WRITE SetColumns)
    Q_CLASSINFO("default:Columns", "1")
    Q_PROPERTY(QString DataField READ DataField WRITE SetDataField)
    Q_PROPERTY(zel::TDataSource *DataSource READ DataSource WRITE SetDataSource)
    Q_PROPERTY(bool Enabled READ Enabled WRITE SetEnabled)
    Q_CLASSINFO("default:Enabled", "True")
    Q_PROPERTY(zel::TFont *Font READ Font WRITE SetFont)
    Q_CLASSINFO("stored:Font", "IsFontStored")
    Q_PROPERTY(zel::TStrings *Items READ Items)
    Q_PROPERTY(bool ParentColor READ ParentColor WRITE SetParentColor)
    Q_CLASSINFO("default:ParentColor", "True")
    Q_PROPERTY(bool ParentFont READ ParentFont WRITE SetParentFont)
    Q_CLASSINFO("default:ParentFont", "True")
    Q_PROPERTY(bool ReadOnly READ ReadOnly WRITE SetReadOnly)
    Q_CLASSINFO("default:ReadOnly", "False")
    Q_PROPERTY(qint32 TabOrder READ TabOrder WRITE SetTabOrder)
    Q_CLASSINFO("default:TabOrder", "-1")
    Q_PROPERTY(bool TabStop READ TabStop WRITE SetTabStop)
    Q_CLASSINFO("default:TabStop", "True")
    Q_PROPERTY(zel::TStrings *Values READ Values)
    Q_PROPERTY(bool Visible READ Visible WRITE SetVisible)
    Q_CLASSINFO("default:Visible", "True")
    Q_PROPERTY(zel::TNotifyEvent OnClick MEMBER OnClick)
    Q_PROPERTY(zel::TNotifyEvent OnEnter MEMBER OnEnter)
    Q_PROPERTY(zel::TNotifyEvent OnExit MEMBER OnExit)

public:
    Q_INVOKABLE explicit TDBRadioGroup(zel::TComponent *AOwner);
    ~TDBRadioGroup() override;

    const QString &DataField() const { return link_.FieldName(); }
    void SetDataField(const QString &fieldName) { link_.SetFieldName(fieldName); }
    TDataSource *DataSource() const { return link_.DataSource(); }
    void SetDataSource(TDataSource *dataSource);
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool readOnly) { readOnly_ = readOnly; }
    TStrings *Values() const { return values_; }
    TField *Field() const { return link_.Field(); }
    // The value that button index stands for.
    QString ButtonValue(int index) const;

protected:
    bool CanModify() override;
    void Click() override;
    void ItemsChanged() override { ShowField(); }
    bool WidgetEvent(QObject *watched, QEvent *event) override;

private:
    void ShowField();

    TFieldDataLink link_;
    TStringList *values_;
    bool readOnly_ = false;
};

} // namespace zel
