#pragma once

// Form and control classes that the controls' tests load, subclass and watch.

#include <zel/platform/skin/TSkinData.h>
#include <zel/platform/ui/TCheckBox.h>
#include <zel/platform/ui/TDateTimePicker.h>
#include <zel/platform/ui/TForm.h>
#include <zel/platform/ui/TLabel.h>
#include <zel/platform/ui/TPanel.h>

#include <QList>
#include <QPoint>
#include <QRect>

namespace zel::test {

// The form whose description is the resource TTESTFORM: the stored values of Form1, a check box,
// a panel holding a label and a date picker, and a skin component.
class TTestForm : public TForm
{
    Q_OBJECT
    Q_PROPERTY(zel::TCheckBox *CheckBox1 MEMBER CheckBox1 DESIGNABLE false)
    Q_PROPERTY(zel::TPanel *Panel1 MEMBER Panel1 DESIGNABLE false)
    Q_PROPERTY(zel::TLabel *Label1 MEMBER Label1 DESIGNABLE false)
    Q_PROPERTY(zel::TDateTimePicker *DatePicker1 MEMBER DatePicker1 DESIGNABLE false)
    Q_PROPERTY(zel::TSkinData *SkinData1 MEMBER SkinData1 DESIGNABLE false)

public:
    Q_INVOKABLE explicit TTestForm(zel::TComponent *AOwner)
        : TForm(AOwner)
    {}

    TCheckBox *CheckBox1 = nullptr;
    TPanel *Panel1 = nullptr;
    TLabel *Label1 = nullptr;
    TDateTimePicker *DatePicker1 = nullptr;
    TSkinData *SkinData1 = nullptr;
};

// A form class derived from TTestForm, with no description of its own: it reads its ancestor's.
// It notes whether the reference that TApplication::CreateForm was given pointed at it while
// its description was read.
class TProbeForm : public TTestForm
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit TProbeForm(zel::TComponent *AOwner)
        : TTestForm(AOwner)
    {}
    void Loaded() override
    {
        TTestForm::Loaded();
        referenceWhileLoading = Reference != nullptr ? *Reference : nullptr;
    }

    static inline TProbeForm **Reference = nullptr;
    TProbeForm *referenceWhileLoading = nullptr;
};

// A form class below TForm without any description.
class TUndescribedForm : public TForm
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit TUndescribedForm(zel::TComponent *AOwner)
        : TForm(AOwner)
    {}
};

// A panel that notes every bounds change and every change of Enabled that reaches its overrides.
class TRecordingPanel : public TPanel
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit TRecordingPanel(zel::TComponent *AOwner)
        : TPanel(AOwner)
    {}
    void SetBounds(qint32 left, qint32 top, qint32 width, qint32 height) override
    {
        bounds.append(QRect(left, top, width, height));
        TPanel::SetBounds(left, top, width, height);
    }
    void SetEnabled(bool enabled) override
    {
        enabledCalls.append(enabled);
        TPanel::SetEnabled(enabled);
    }

    QList<QRect> bounds;
    QList<bool> enabledCalls;
};

// The bytes of the resource TTESTFORM.
QByteArray TestFormDescription();

// Presses key on the widget that has the focus, as the user's keyboard does.
void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

// Where a click opens the calendar of a date picker: its drop-down button.
QPoint DropDownButton(TDateTimePicker *picker);

} // namespace zel::test
