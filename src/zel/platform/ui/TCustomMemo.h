#pragma once

#include <zel/platform/core/TStrings.h>
#include <zel/platform/ui/TWinControl.h>

class QPlainTextEdit;

namespace zel {

// A box of several lines of plain text (QPlainTextEdit). Enter starts a new line and Tab leaves
// the box, as in the classic memo. MaxLength (0: none) bounds what the user types or pastes.
// OnChange fires when the text changes, by the user or by code, except while the box is read.
class TCustomMemo : public TWinControl
{
    Q_OBJECT

public:
    enum TScrollStyle { ssNone, ssHorizontal, ssVertical, ssBoth };
    Q_ENUM(TScrollStyle)

    ~TCustomMemo() override;

    TStrings *Lines() const { return lines_; }
    QString Text() const;
    void SetText(const QString &text);
    qint32 MaxLength() const { return maxLength_; }
    void SetMaxLength(qint32 maxLength);
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool readOnly);
    TScrollStyle ScrollBars() const { return scrollBars_; }
    void SetScrollBars(TScrollStyle scrollBars);
    bool WordWrap() const { return wordWrap_; }
    void SetWordWrap(bool wordWrap);

    TNotifyEvent OnChange;

protected:
    explicit TCustomMemo(TComponent *AOwner);

    QPalette::ColorRole BackgroundRole() const override { return QPalette::Base; }
    QPlainTextEdit *TextEdit() const;
    // Whether the user may change the text beside ReadOnly; UpdateReadOnly asks again.
    virtual bool CanEdit() const { return true; }
    void UpdateReadOnly();
    // Called after the user changed the text, not code.
    virtual void UserChanged() {}

private:
    void ContentsChanged();

    TStrings *lines_;
    qint32 maxLength_ = 0;
    bool readOnly_ = false;
    TScrollStyle scrollBars_ = ssNone;
    bool wordWrap_ = true;
    bool settingText_ = false;
    int lastChangeEnd_ = 0;
    int lastAdded_ = 0;
};

using TScrollStyle = TCustomMemo::TScrollStyle;
using enum TCustomMemo::TScrollStyle;

} // namespace zel
