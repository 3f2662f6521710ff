/*
 * Binds a label to one field through a TFieldDataLink: the link finds the field and reports
 * changes, and ShowField puts the text into the label. Nothing is written back to the dataset.
 */
#pragma once

#include <zel/platform/dbctrls/TFieldDataLink.h>

#include <zel/platform/db/TDataSource.h>
#include <zel/platform/ui/TControl.h>

class QLabel;

namespace zel {

// A text showing a field of the current record (QLabel) as its DisplayText; empty for NULL or
// without a field.
class TDBText : public TControl
{
    Q_OBJECT
    Q_PROPERTY(zel::TControl::TAnchors Anchors READ Anchors WRITE SetAnchors)
    Q_CLASSINFO("default:Anchors", "[akLeft, akTop]")
    Q_PROPERTY(QString DataField READ DataField WRITE SetDataField)
    Q_PROPERTY(zel::TDataSource *DataSource READ DataSource WRITE SetDataSource)
    Q_PROPERTY(zel::TFont *Font READ Font WRITE SetFont)
    Q_CLASSINFO("stored:Font", "IsFontStored")
    Q_PROPERTY(bool ParentFont READ ParentFont WRITE SetParentFont)
    Q_CLASSINFO("default:ParentFont", "True")
    Q_PROPERTY(bool Visible READ Visible WRITE SetVisible)
    Q_CLASSINFO("default:Visible", "True")
    Q_PROPERTY(zel::TNotifyEvent OnClick MEMBER OnClick)

public:
    Q_INVOKABLE explicit TDBText(zel::TComponent *AOwner);
    ~TDBText() override;

    const QString &DataField() const { return link_.FieldName(); }
    // No ShowField is needed here, as the link itself reports a data change after taking the new
    // name.
    void SetDataField(const QString &fieldName) { link_.SetFieldName(fieldName); }
    TDataSource *DataSource() const { return link_.DataSource(); }
    void SetDataSource(TDataSource *dataSource);
    // Read from the label, so it is the text last shown.
    QString Text() const;

private:
    // The cast holds because the constructor hands TControl a QLabel as its widget.
    QLabel *Label() const;
    void ShowField();

    TFieldDataLink link_;
};

} // namespace zel
