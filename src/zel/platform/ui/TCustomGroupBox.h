#pragma once

#include <zel/platform/ui/TWinControl.h>

class QGroupBox;

namespace zel {

// A frame around other controls with its caption on the frame's top line (QGroupBox).
class TCustomGroupBox : public TWinControl
{
    Q_OBJECT

protected:
    explicit TCustomGroupBox(TComponent *AOwner);

    QGroupBox *GroupBox() const;
    void TextChanged() override;
};

} // namespace zel
