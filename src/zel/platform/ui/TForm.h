/*
 * Adds no state or behaviour to TCustomForm: it lists inherited accessors as Qt properties, with
 * class info entries that give defaults or name a stored check. Visible and ParentFont default to
 * False here, unlike on the controls placed on a form.
 */
#pragma once

#include <zel/platform/ui/TCustomForm.h>

namespace zel {

// The form class that application forms derive from; it publishes the form's stored properties.
class TForm : public TCustomForm
{
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(zel::TColor Color READ Color WRITE SetColor)
    Q_CLASSINFO("stored:Color", "IsColorStored")
    Q_PROPERTY(bool Enabled READ Enabled WRITE SetEnabled)
    Q_CLASSINFO("default:Enabled", "True")
    Q_PROPERTY(zel::TFont *Font READ Font WRITE SetFont)
    Q_CLASSINFO("stored:Font", "IsFontStored")
    Q_PROPERTY(bool OldCreateOrder READ OldCreateOrder WRITE SetOldCreateOrder)
    Q_PROPERTY(bool ParentFont READ ParentFont WRITE SetParentFont)
    Q_CLASSINFO("default:ParentFont", "False")
    Q_PROPERTY(qint32 PixelsPerInch READ PixelsPerInch WRITE SetPixelsPerInch)
    Q_PROPERTY(zel::TCustomForm::TPosition Position READ Position WRITE SetPosition)
    Q_CLASSINFO("default:Position", "poDesigned")
    Q_PROPERTY(qint32 TextHeight READ TextHeight WRITE SetTextHeight)
    Q_PROPERTY(bool Visible READ Visible WRITE SetVisible)
    Q_CLASSINFO("default:Visible", "False")
    Q_PROPERTY(zel::TNotifyEvent OnCreate MEMBER OnCreate)

public:
    // Q_INVOKABLE lets the form be constructed through its meta-object, when the class is known
    // only at run time.
    Q_INVOKABLE explicit TForm(zel::TComponent *AOwner);
};

} // namespace zel
