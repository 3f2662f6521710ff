#pragma once

#include <zel/platform/dbctrls/TDBGridColumns.h>
#include <zel/platform/dbctrls/TGridDataLink.h>

#include <zel/platform/db/TDataSource.h>
#include <zel/platform/ui/TWinControl.h>

class QTableView;

namespace zel {

class TDBGridModel;

// A grid of the records of its data source (QTableView over TDBGridModel, which reads the
// records in place). The view's current row and the dataset's current record follow each
// other. Cells show their fields' display texts, and edit their texts. With dgEditing, typing in a
// cell edits the record (a text that does not convert is refused and stays in the cell's editor
// to be corrected), leaving the row posts it, Escape cancels the edit; a check box column
// toggles. Without Columns every field is shown.
class TDBGrid : public TWinControl
{
    Q_OBJECT

public:
    // Each option is one bit, so that a set of them fits in one number: dgEditing, dgTitles and
    // dgIndicator together are 0x1 + 0x4 + 0x8 = 0xD. A new option takes the next free power of
    // two.
    enum TDBGridOption {
        dgEditing = 0x1,
        dgAlwaysShowEditor = 0x2,
        dgTitles = 0x4,
        dgIndicator = 0x8,
        dgColumnResize = 0x10,
        dgColLines = 0x20,
        dgRowLines = 0x40,
        dgTabs = 0x80,
        dgRowSelect = 0x100,
        dgAlwaysShowSelection = 0x200,
        dgConfirmDelete = 0x400,
        dgCancelOnExit = 0x800,
        dgMultiSelect = 0x1000,
    };
    Q_DECLARE_FLAGS(TDBGridOptions, TDBGridOption)
    Q_FLAG(TDBGridOptions)

private:
    Q_PROPERTY(zel::TControl::TAnchors Anchors READ Anchors WRITE SetAnchors)
    Q_CLASSINFO("default:Anchors", "[akLeft, akTop]")
    Q_PROPERTY(zel::TColor Color READ Color WRITE SetColor)
    Q_CLASSINFO("default:Color", "clWindow")
    Q_PROPERTY(zel::TDBGridColumns *Columns READ Columns)
    Q_PROPERTY(zel::TDataSource *DataSource READ DataSource WRITE SetDataSource)
    Q_PROPERTY(bool Enabled READ Enabled WRITE SetEnabled)
    Q_CLASSINFO("default:Enabled", "True")
    Q_PROPERTY(zel::TFont *Font READ Font WRITE SetFont)
    Q_CLASSINFO("stored:Font", "IsFontStored")
    Q_PROPERTY(zel::TDBGrid::TDBGridOptions Options READ Options WRITE SetOptions)
    Q_CLASSINFO("default:Options", "[dgEditing, dgTitles, dgIndicator, dgColumnResize, "
                                   "dgColLines, dgRowLines, dgTabs, dgConfirmDelete, "
                                   "dgCancelOnExit]")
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
    Q_PROPERTY(bool Visible READ Visible WRITE SetVisible)
    Q_CLASSINFO("default:Visible", "True")
    Q_PROPERTY(zel::TNotifyEvent OnDblClick MEMBER OnDblClick)
    Q_PROPERTY(zel::TNotifyEvent OnEnter MEMBER OnEnter)
    Q_PROPERTY(zel::TNotifyEvent OnExit MEMBER OnExit)

public:
    Q_INVOKABLE explicit TDBGrid(zel::TComponent *AOwner);
    ~TDBGrid() override;

    TDBGridColumns *Columns() const { return columns_; }
    TDataSource *DataSource() const { return link_.DataSource(); }
    void SetDataSource(TDataSource *dataSource);
    TDBGridOptions Options() const { return options_; }
    void SetOptions(TDBGridOptions options);
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool readOnly);

    QTableView *View() const;
    // The model is only declared by name here; a caller that uses more than the pointer includes
    // its header.
    TDBGridModel *Model() const { return model_; }

    void Loaded() override;

    // Fires with the grid as sender. Qt reports double clicks on a cell only, so one on the empty
    // area below the rows does not fire it.
    TNotifyEvent OnDblClick;

protected:
    QPalette::ColorRole BackgroundRole() const override { return QPalette::Base; }
    // Returns true when the event is used up, which is the case for an Escape that cancels an
    // edit.
    bool WidgetEvent(QObject *watched, QEvent *event) override;

private:
    void LinkColumns();
    void ApplyOptions();
    void SyncCurrentRow();
    void CurrentRowChosen(int row);
    bool WriteCell(int row, int column, const QVariant &value);
    // Opens the cell's editor again with the text typed there, which was refused.
    void EditAgain(int row, int column, const QString &text);
    void CancelEdit();

    TDBGridColumns *columns_;
    TGridDataLink link_;
    TDBGridModel *model_;
    // Holds the same set as the default:Options text above, and the two must change together. The
    // first option is converted by hand because the operators for two bare options are declared
    // only at the end of the header; here dgEditing | dgTitles would be an int.
    TDBGridOptions options_ = TDBGridOptions(dgEditing) | dgTitles | dgIndicator | dgColumnResize |
                              dgColLines | dgRowLines | dgTabs | dgConfirmDelete | dgCancelOnExit;
    bool readOnly_ = false;
    // Set while the grid moves the view to the dataset's record, so that the move is not taken
    // for the user's choice.
    bool syncing_ = false;
};

using TDBGridOption = TDBGrid::TDBGridOption;
using TDBGridOptions = TDBGrid::TDBGridOptions;
using enum TDBGrid::TDBGridOption;

} // namespace zel

Q_DECLARE_OPERATORS_FOR_FLAGS(zel::TDBGrid::TDBGridOptions)
