#pragma once

#include <zel/platform/ui/ModalResult.h>
#include <zel/platform/ui/TWinControl.h>

#include <QMargins>
#include <QPointer>

class QEventLoop;

namespace zel {

// A window. Its bounds are the outer (frame) bounds and its caption is the window title; it
// starts hidden. A form class below TForm carries a description of its own: the resource named
// after the class in capitals, read in AfterConstruction (create such forms with
// TApplication::CreateForm or TComponent::Create; a plain constructor makes an empty form).
class TCustomForm : public TWinControl
{
    Q_OBJECT

public:
    enum TPosition {
        poDesigned,
        poDefault,
        poDefaultPosOnly,
        poDefaultSizeOnly,
        poScreenCenter,
        poDesktopCenter,
        poMainFormCenter,
        poOwnerFormCenter
    };
    Q_ENUM(TPosition)

    ~TCustomForm() override;

    // Reads the descriptions of the form's classes, from the first class below TForm down to the
    // form's own, then calls OnCreate. Raises EResNotFound when a class below TForm has none.
    void AfterConstruction() override;

    void SetVisible(bool visible) override;
    // Closes the window as its close button does: it is hidden, and closing the main form ends
    // TApplication::Run.
    void Close();
    // Shows the form modally and returns once ModalResult is set or the form is closed
    // (mrCancel). Raises EInvalidOperation when the form is already visible.
    TModalResult ShowModal();
    TModalResult ModalResult() const { return modalResult_; }
    void SetModalResult(TModalResult result);

    QSize ClientSize() const override;
    void SetClientWidth(qint32 width);
    void SetClientHeight(qint32 height);

    bool OldCreateOrder() const { return oldCreateOrder_; }
    void SetOldCreateOrder(bool oldCreateOrder) { oldCreateOrder_ = oldCreateOrder; }
    // The resolution the form was designed at, and the height of a line of text in its font
    // then; stored with the form.
    qint32 PixelsPerInch() const { return pixelsPerInch_; }
    void SetPixelsPerInch(qint32 pixelsPerInch) { pixelsPerInch_ = pixelsPerInch; }
    qint32 TextHeight() const { return textHeight_; }
    void SetTextHeight(qint32 textHeight) { textHeight_ = textHeight; }
    // Where the window appears when first shown; poDesigned keeps Left and Top.
    TPosition Position() const { return position_; }
    void SetPosition(TPosition position) { position_ = position; }

    // The child controls owned by root, then, for the form itself, the components it owns that
    // are not controls.
    void GetChildren(const TGetChildProc &proc, TComponent *root) override;
    void Loaded() override;

    // Called once the form's description is read.
    TNotifyEvent OnCreate;

protected:
    explicit TCustomForm(TComponent *AOwner);

    void TextChanged() override;
    void ApplyBounds() override;
    bool WidgetEvent(QObject *watched, QEvent *event) override;

private:
    // Enter clicks the form's Default button, Escape its Cancel button; true when one was.
    bool DialogKey(int key);
    QMargins FrameMargins() const;
    void ApplyPosition();

    bool oldCreateOrder_ = false;
    qint32 pixelsPerInch_;
    qint32 textHeight_ = 13;
    TPosition position_ = poDesigned;
    bool positioned_ = false;
    bool applyingBounds_ = false;
    QMargins appliedMargins_;
    TModalResult modalResult_ = mrNone;
    QPointer<QEventLoop> modalLoop_;
};

using TPosition = TCustomForm::TPosition;
using enum TCustomForm::TPosition;

// The form that control is on: the top of its parents when that is a form, else null.
TCustomForm *GetParentForm(const TControl *control);

} // namespace zel
