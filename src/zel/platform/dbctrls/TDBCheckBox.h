#pragma once

#include <zel/platform/dbctrls/TFieldDataLink.h>

#include <zel/platform/db/TDataSource.h>
#include <zel/platform/ui/TCheckBox.h>

class QCheckBox;

namespace zel {

// A check box on a field of the current record (QCheckBox). A boolean field checks it when true;
// another field when its text is one of ValueChecked (several are separated by ';', letter case
// ignored) and leaves it unchecked when it is one of ValueUnchecked, the first of each being
// what a click writes. Null, or another text, shows grayed with AllowGrayed and unchecked
// without; with AllowGrayed the user's grayed state writes Null. A click puts the dataset in edit
// state (as the data source allows) and writes at once; Escape cancels the edit of the record.
class TDBCheckBox : public TWinControl
{
    Q_OBJECT
    Q_PROPERTY(zel::TControl::TAlignment Alignment READ Alignment WRITE SetAlignment)
    Q_CLASSINFO("default:Alignment", "taRightJustify")
    Q_PROPERTY(bool AllowGrayed READ AllowGrayed WRITE SetAllowGrayed)
    Q_CLASSINFO("default:AllowGrayed", "False")
    Q_PROPERTY(zel::TControl::TAnchors Anchors READ Anchors WRITE SetAnchors)
    Q_CLASSINFO("default:Anchors", "[akLeft, akTop]")
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(zel::TColor Color READ Color WRITE SetColor)
    Q_CLASSINFO("stored:Color", "IsColorStored")
    Q_PROPERTY(QString DataField READ DataField WRITE SetDataField)
    Q_PROPERTY(zel::TDataSource *DataSource READ DataSource WRITE SetDataSource)
    Q_PROPERTY(bool Enabled READ Enabled WRITE SetEnabled)
    Q_CLASSINFO("default:Enabled", "True")
    Q_PROPERTY(zel::TFont *Font READ Font WRITE SetFont)
    Q_CLASSINFO("stored:Font", "IsFontStored")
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
    Q_PROPERTY(QString ValueChecked READ ValueChecked WRITE SetValueChecked)
    Q_CLASSINFO("default:ValueChecked", "True")
    Q_PROPERTY(QString ValueUnchecked READ ValueUnchecked WRITE SetValueUnchecked)
    Q_CLASSINFO("default:ValueUnchecked", "False")
    Q_PROPERTY(bool Visible READ Visible WRITE SetVisible)
    Q_CLASSINFO("default:Visible", "True")
    Q_PROPERTY(zel::TNotifyEvent OnClick MEMBER OnClick)
    Q_PROPERTY(zel::TNotifyEvent OnEnter MEMBER OnEnter)
    Q_PROPERTY(zel::TNotifyEvent OnExit MEMBER OnExit)

public:
    Q_INVOKABLE explicit TDBCheckBox(zel::TComponent *AOwner);
    ~TDBCheckBox() override;

    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment alignment);
    bool AllowGrayed() const { return allowGrayed_; }
    void SetAllowGrayed(bool allowGrayed);
    const QString &DataField() const { return link_.FieldName(); }
    void SetDataField(const QString &fieldName) { link_.SetFieldName(fieldName); }
    TDataSource *DataSource() const { return link_.DataSource(); }
    void SetDataSource(TDataSource *dataSource);
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool readOnly);
    const QString &ValueChecked() const { return valueChecked_; }
    void SetValueChecked(const QString &value);
    const QString &ValueUnchecked() const { return valueUnchecked_; }
    void SetValueUnchecked(const QString &value);
    TField *Field() const { return link_.Field(); }
    TCheckBoxState State() const { return state_; }
    bool Checked() const { return state_ == cbChecked; }

protected:
    void TextChanged() override;
    bool WidgetEvent(QObject *watched, QEvent *event) override;

private:
    QCheckBox *Box() const;
    // What the field's value shows as.
    TCheckBoxState FieldState() const;
    void ShowField();
    void ShowState(TCheckBoxState state);
    void UserToggled(TCheckBoxState state);

    TFieldDataLink link_;
    TAlignment alignment_ = taRightJustify;
    bool allowGrayed_ = false;
    bool readOnly_ = false;
    QString valueChecked_ = QStringLiteral("True");
    QString valueUnchecked_ = QStringLiteral("False");
    TCheckBoxState state_ = cbUnchecked;
    bool showing_ = false;
};

} // namespace zel
