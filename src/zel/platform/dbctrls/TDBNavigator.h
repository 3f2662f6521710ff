#pragma once

#include <zel/platform/dbctrls/TGridDataLink.h>

#include <zel/platform/db/TDataSource.h>
#include <zel/platform/ui/TWinControl.h>

#include <array>

class QToolButton;

namespace zel {

// A row of buttons that move through and edit the dataset of its data source: first, prior,
// next, last, insert, delete, edit, post, cancel, refresh. Each button is enabled only when its
// action makes sense in the dataset's state; delete asks first while ConfirmDelete is set.
class TDBNavigator : public TWinControl
{
    Q_OBJECT

public:
    enum TNavigateBtn {
        nbFirst,
        nbPrior,
        nbNext,
        nbLast,
        nbInsert,
        nbDelete,
        nbEdit,
        nbPost,
        nbCancel,
        nbRefresh
    };
    Q_ENUM(TNavigateBtn)

private:
    Q_PROPERTY(zel::TControl::TAnchors Anchors READ Anchors WRITE SetAnchors)
    Q_CLASSINFO("default:Anchors", "[akLeft, akTop]")
    Q_PROPERTY(bool ConfirmDelete READ ConfirmDelete WRITE SetConfirmDelete)
    Q_CLASSINFO("default:ConfirmDelete", "True")
    Q_PROPERTY(zel::TDataSource *DataSource READ DataSource WRITE SetDataSource)
    Q_PROPERTY(bool Enabled READ Enabled WRITE SetEnabled)
    Q_CLASSINFO("default:Enabled", "True")
    Q_PROPERTY(qint32 TabOrder READ TabOrder WRITE SetTabOrder)
    Q_CLASSINFO("default:TabOrder", "-1")
    Q_PROPERTY(bool TabStop READ TabStop WRITE SetTabStop)
    Q_CLASSINFO("default:TabStop", "False")
    Q_PROPERTY(bool Visible READ Visible WRITE SetVisible)
    Q_CLASSINFO("default:Visible", "True")

public:
    Q_INVOKABLE explicit TDBNavigator(zel::TComponent *AOwner);
    ~TDBNavigator() override;

    TDataSource *DataSource() const { return link_.DataSource(); }
    void SetDataSource(TDataSource *dataSource);
    bool ConfirmDelete() const { return confirmDelete_; }
    void SetConfirmDelete(bool confirm) { confirmDelete_ = confirm; }

    // Does what the button does, as a click on it; nothing when it is disabled.
    void BtnClick(TNavigateBtn button);
    bool ButtonEnabled(TNavigateBtn button) const;
    QToolButton *Button(TNavigateBtn button) const { return buttons_[button]; }

private:
    void UpdateButtons();

    TGridDataLink link_;
    std::array<QToolButton *, nbRefresh + 1> buttons_{};
    bool confirmDelete_ = true;
};

using TNavigateBtn = TDBNavigator::TNavigateBtn;
using enum TDBNavigator::TNavigateBtn;

} // namespace zel
