/*
 * Declares a text control that leaves most of its state to the QLineEdit it wraps: the text and
 * the read-only flag are read from and written to that widget. The length limit alone has a field
 * here, because its 0 means no limit and the widget has no such value. Changes travel from the
 * widget through the virtual Change to OnChange.
 */
#pragma once

#include <zel/platform/ui/TWinControl.h>

class QLineEdit;

namespace zel {

// A one-line text box (QLineEdit). OnChange fires whenever Text changes, by the user or by code,
// except while the box is being read. MaxLength 0 sets no limit.
class TEdit : public TWinControl
{
    Q_OBJECT
    Q_PROPERTY(zel::TControl::TAnchors Anchors READ Anchors WRITE SetAnchors)
    Q_CLASSINFO("default:Anchors", "[akLeft, akTop]")
    Q_PROPERTY(zel::TColor Color READ Color WRITE SetColor)
    Q_CLASSINFO("default:Color", "clWindow")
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
    Q_PROPERTY(QString Text READ Text WRITE SetText)
    Q_PROPERTY(bool Visible READ Visible WRITE SetVisible)
    Q_CLASSINFO("default:Visible", "True")
    Q_PROPERTY(zel::TNotifyEvent OnChange MEMBER OnChange)
    Q_PROPERTY(zel::TNotifyEvent OnEnter MEMBER OnEnter)
    Q_PROPERTY(zel::TNotifyEvent OnExit MEMBER OnExit)

public:
    Q_INVOKABLE explicit TEdit(zel::TComponent *AOwner);

    QString Text() const;
    // Setting the text already shown fires no OnChange, since QLineEdit signals real changes only.
    void SetText(const QString &text);
    qint32 MaxLength() const { return maxLength_; }
    // QLineEdit cuts a text that is longer than the new limit, and that cut reaches OnChange like
    // any other change.
    void SetMaxLength(qint32 maxLength);
    bool ReadOnly() const;
    void SetReadOnly(bool readOnly);

    TNotifyEvent OnChange;

protected:
    QPalette::ColorRole BackgroundRole() const override { return QPalette::Base; }
    QLineEdit *LineEdit() const;
    // The text changed, by the user or by code.
    virtual void Change();

private:
    // The limit as the property reports it, never negative; the widget holds 32767 when this is 0.
    qint32 maxLength_ = 0;
};

} // namespace zel
