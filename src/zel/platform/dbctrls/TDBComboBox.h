#pragma once

#include <zel/platform/dbctrls/TFieldDataLink.h>

#include <zel/platform/core/TStrings.h>
#include <zel/platform/db/TDataSource.h>
#include <zel/platform/ui/TWinControl.h>

class QComboBox;

namespace zel {

// A drop-down list on a text field of the current record (QComboBox): it shows the field's text
// and stores the text the user chooses among Items, at once. With the style csDropDown the user
// may also type a text, which is written when the box is left, on Enter or when the record is
// posted; csDropDownList offers the lines of Items alone, and shows no line for another text.
// Choosing or typing puts the dataset in edit state (as the data source allows); Escape cancels
// the edit of the record.
class TDBComboBox : public TWinControl
{
    Q_OBJECT

public:
    enum TComboBoxStyle { csDropDown, csDropDownList };
    Q_ENUM(TComboBoxStyle)

private:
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
    Q_PROPERTY(zel::TStrings *Items READ Items)
    Q_PROPERTY(bool ParentColor READ ParentColor WRITE SetParentColor)
    Q_CLASSINFO("default:ParentColor", "False")
    Q_PROPERTY(bool ParentFont READ ParentFont WRITE SetParentFont)
    Q_CLASSINFO("default:ParentFont", "True")
    Q_PROPERTY(bool ReadOnly READ ReadOnly WRITE SetReadOnly)
    Q_CLASSINFO("default:ReadOnly", "False")
    Q_PROPERTY(zel::TDBComboBox::TComboBoxStyle Style READ Style WRITE SetStyle)
    Q_CLASSINFO("default:Style", "csDropDown")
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
    Q_INVOKABLE explicit TDBComboBox(zel::TComponent *AOwner);
    ~TDBComboBox() override;

    const QString &DataField() const { return link_.FieldName(); }
    void SetDataField(const QString &fieldName) { link_.SetFieldName(fieldName); }
    TDataSource *DataSource() const { return link_.DataSource(); }
    void SetDataSource(TDataSource *dataSource);
    TStrings *Items() const { return items_; }
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool readOnly);
    TComboBoxStyle Style() const { return style_; }
    void SetStyle(TComboBoxStyle style);
    TField *Field() const { return link_.Field(); }
    // The text shown: the chosen line, or what the user typed.
    QString Text() const;
    // The line of Items shown, -1 for none.
    qint32 ItemIndex() const;

    // Fires when the text shown changes, by the user or because another record shows.
    TNotifyEvent OnChange;

protected:
    QPalette::ColorRole BackgroundRole() const override { return QPalette::Base; }
    bool WidgetEvent(QObject *watched, QEvent *event) override;

private:
    QComboBox *Box() const;
    bool CanEdit() const;
    void ConnectLineEdit();
    void ShowField();
    void UserChose(int index);
    void UserTyped();
    // Writes the text the user typed and has not written yet.
    void UpdateRecord();

    TFieldDataLink link_;
    TStrings *items_;
    TComboBoxStyle style_ = csDropDown;
    bool readOnly_ = false;
    bool pending_ = false;
};

using TComboBoxStyle = TDBComboBox::TComboBoxStyle;
using enum TDBComboBox::TComboBoxStyle;

} // namespace zel
