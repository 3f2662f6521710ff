#pragma once

#include <zel/platform/dbctrls/TFieldDataLink.h>

#include <zel/platform/db/TDataSource.h>
#include <zel/platform/ui/TWinControl.h>

#include <QVariant>
#include <vector>

class QComboBox;

namespace zel {

// A drop-down list on a field of the current record that holds the key of a record of another
// dataset, the list (QComboBox): it offers the ListField of every record of ListSource's dataset
// and shows the one whose KeyField equals the field; choosing one writes its key into the field
// at once, putting the dataset in edit state as the data source allows. The lines follow the
// list dataset as it opens, closes and changes. Escape cancels the edit of the record.
class TDBLookupComboBox : public TWinControl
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
    Q_PROPERTY(QString KeyField READ KeyField WRITE SetKeyField)
    Q_PROPERTY(QString ListField READ ListField WRITE SetListField)
    Q_PROPERTY(zel::TDataSource *ListSource READ ListSource WRITE SetListSource)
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
    Q_PROPERTY(zel::TNotifyEvent OnClick MEMBER OnClick)
    Q_PROPERTY(zel::TNotifyEvent OnEnter MEMBER OnEnter)
    Q_PROPERTY(zel::TNotifyEvent OnExit MEMBER OnExit)

public:
    Q_INVOKABLE explicit TDBLookupComboBox(zel::TComponent *AOwner);
    ~TDBLookupComboBox() override;

    const QString &DataField() const { return link_.FieldName(); }
    void SetDataField(const QString &fieldName) { link_.SetFieldName(fieldName); }
    TDataSource *DataSource() const { return link_.DataSource(); }
    void SetDataSource(TDataSource *dataSource);
    const QString &KeyField() const { return keyField_; }
    void SetKeyField(const QString &keyField);
    const QString &ListField() const { return listField_; }
    void SetListField(const QString &listField);
    TDataSource *ListSource() const { return listLink_.DataSource(); }
    void SetListSource(TDataSource *listSource);
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool readOnly);
    TField *Field() const { return link_.Field(); }
    // The key of the line shown; Null for none.
    QVariant KeyValue() const;
    // The line shown, empty for none.
    QString Text() const;

protected:
    QPalette::ColorRole BackgroundRole() const override { return QPalette::Base; }
    bool WidgetEvent(QObject *watched, QEvent *event) override;

private:
    // Tells of every change of the list dataset but scrolling.
    class TListLink : public TDataLink
    {
    public:
        std::function<void()> OnChange;

    protected:
        void ActiveChanged() override { Changed(); }
        void DataSetChanged() override { Changed(); }
        void RecordChanged() override { Changed(); }

    private:
        void Changed()
        {
            if (OnChange)
                OnChange();
        }
    };

    QComboBox *Box() const;
    void ReadList();
    void ShowField();
    void UserChose(int index);

    TFieldDataLink link_;
    TListLink listLink_;
    QString keyField_;
    QString listField_;
    bool readOnly_ = false;
    bool reading_ = false;
    std::vector<QVariant> keys_;
};

} // namespace zel
