#pragma once

#include <zel/platform/ui/TLabel.h>
#include <zel/platform/ui/TPanel.h>

namespace zel {

// A panel for a date criterion: the SQL field it filters (Fieldname) and the name people read
// (FieldLabel, Fieldname when empty). Its children stay centred: a change of size moves each of
// them by half the change, without resizing any.
class TZELDateTimePanel : public TPanel
{
    Q_OBJECT
    Q_PROPERTY(QString Fieldname READ Fieldname WRITE SetFieldname)
    Q_PROPERTY(QString FieldLabel READ FieldLabel WRITE SetFieldLabel)

public:
    Q_INVOKABLE explicit TZELDateTimePanel(zel::TComponent *AOwner);

    const QString &Fieldname() const { return fieldname_; }
    void SetFieldname(const QString &fieldname) { fieldname_ = fieldname; }
    const QString &FieldLabel() const { return fieldLabel_; }
    void SetFieldLabel(const QString &fieldLabel) { fieldLabel_ = fieldLabel; }

    // The labels in front of the start and the end date; none in this class.
    TLabel *LabelDebut() const { return labelDebut_; }
    TLabel *LabelFin() const { return labelFin_; }

    void SetBounds(qint32 left, qint32 top, qint32 width, qint32 height) override;

protected:
    TLabel *labelDebut_ = nullptr;
    TLabel *labelFin_ = nullptr;

private:
    QString fieldname_;
    QString fieldLabel_;
};

} // namespace zel
