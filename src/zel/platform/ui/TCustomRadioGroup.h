#pragma once

#include <zel/platform/core/TStringList.h>
#include <zel/platform/ui/TCustomGroupBox.h>

#include <QList>

class QButtonGroup;
class QGridLayout;

namespace zel {

// A group box holding one radio button per line of Items, laid out in Columns, top to bottom
// then left to right. ItemIndex is the chosen line, -1 for none. OnClick fires when the user
// chooses another line.
class TCustomRadioGroup : public TCustomGroupBox
{
    Q_OBJECT

public:
    ~TCustomRadioGroup() override;

    TStrings *Items() const { return items_; }
    qint32 Columns() const { return columns_; }
    // At least 1.
    void SetColumns(qint32 columns);
    qint32 ItemIndex() const { return itemIndex_; }
    // -1 chooses none; raises EListError for another index out of range.
    void SetItemIndex(qint32 index);
    // The radio button of line index of Items.
    QWidget *Button(int index) const;

    void Loaded() override;

protected:
    explicit TCustomRadioGroup(TComponent *AOwner);

    // Asked before the user's choice is taken; false keeps the line chosen before.
    virtual bool CanModify() { return true; }
    // Called when the lines changed.
    virtual void ItemsChanged() {}

private:
    void BuildButtons();
    void ShowItemIndex();
    void ButtonClicked(int index);

    TStringList *items_;
    QButtonGroup *buttons_;
    QGridLayout *layout_;
    qint32 columns_ = 1;
    qint32 itemIndex_ = -1;
};

} // namespace zel
