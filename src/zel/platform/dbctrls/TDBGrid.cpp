/*
 * Shows a dataset's records in a table view and keeps the view's current row and the dataset's
 * current record in step. LinkColumns turns the columns, or the dataset's visible fields, into the
 * model's bindings. Notices from the data link go to the model first, and SyncCurrentRow then
 * moves the view where needed. In the other direction CurrentRowChosen moves the dataset and
 * WriteCell stores an edited cell, while syncing_ keeps the grid's own moves from being taken for
 * the user's.
 */
#include <zel/platform/dbctrls/TDBGrid.h>

#include <zel/platform/dbctrls/private/TDBGridModel.h>

#include <zel/platform/core/ClassRegistry.h>
#include <zel/platform/core/Exceptions.h>
#include <zel/platform/db/FieldValue.h>
#include <zel/platform/db/TDataSet.h>

#include <QAbstractItemDelegate>
#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QTableView>
#include <QTimer>

namespace zel {

namespace {
[[maybe_unused]] const bool registered = (RegisterClass<TDBGrid>(), true);
} // namespace

TDBGrid::TDBGrid(TComponent *AOwner)
    : TWinControl(AOwner, new QTableView, Qt::ClickFocus)
    , columns_(new TDBGridColumns(this))
    , model_(new TDBGridModel(this))
{
    SetTabStop(true);
    SetParentColor(false);
    SetBounds(0, 0, 320, 120);
    QTableView *view = View();
    // Comes before the connections below: setModel gives the view a new selection model, and
    // currentRowChanged is connected on that one.
    view->setModel(model_);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    // Every row has the same height: the view then never measures rows it does not show.
    view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view->verticalHeader()->setDefaultSectionSize(view->fontMetrics().height() + 6);
    view->verticalHeader()->setFixedWidth(14);
    view->horizontalHeader()->setHighlightSections(false);
    model_->SetCellWriter([this](int row, int column, const QVariant &value) {
        return WriteCell(row, column, value);
    });
    model_->SetRowReader([this] {
        Guard([this] {
            if (link_.Active())
                link_.DataSet()->ReadMoreRows();
        });
    });
    // While the form loads, columns change one property at a time; Loaded links them once at the
    // end.
    columns_->OnChange = [this] {
        if (!Loading())
            LinkColumns();
    };
    link_.OnLayoutChange = [this] {
        LinkColumns();
        SyncCurrentRow();
    };
    // The model is told first, because SyncCurrentRow asks it for the current row and for the
    // index to move to.
    link_.OnDataSetChange = [this] {
        model_->RecordsChanged();
        SyncCurrentRow();
    };
    link_.OnRowsRead = [this] { model_->RowsRead(); };
    link_.OnScroll = [this] {
        model_->CurrentRecordChanged();
        SyncCurrentRow();
    };
    link_.OnRecordChange = [this] { model_->CurrentRecordChanged(); };
    QObject::connect(view->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                     [this](const QModelIndex &current) {
                         if (!syncing_ && current.isValid())
                             CurrentRowChosen(current.row());
                     });
    // RevertModelCache is the hint Qt's delegate gives when Escape closes an editor, so that key
    // cancels the edit of the whole record and not just of the cell.
    QObject::connect(view->itemDelegate(), &QAbstractItemDelegate::closeEditor, this,
                     [this](QWidget *, QAbstractItemDelegate::EndEditHint hint) {
                         if (hint == QAbstractItemDelegate::RevertModelCache)
                             Guard([this] { CancelEdit(); });
                     });
    QObject::connect(view, &QAbstractItemView::doubleClicked, this,
                     [this] { Guard([this] { OnDblClick(this); }); });
    Watch(view);
    ApplyOptions();
}

TDBGrid::~TDBGrid()
{
    BeginDestroy();
    // The callbacks are cleared before the source is detached, so that none of them reaches the
    // model or the view during destruction.
    link_.OnLayoutChange = nullptr;
    link_.OnDataSetChange = nullptr;
    link_.OnRowsRead = nullptr;
    link_.OnScroll = nullptr;
    link_.OnRecordChange = nullptr;
    link_.SetDataSource(nullptr);
}

QTableView *TDBGrid::View() const
{
    return static_cast<QTableView *>(Widget());
}

void TDBGrid::SetDataSource(TDataSource *dataSource)
{
    if (dataSource == link_.DataSource())
        return;
    link_.SetDataSource(dataSource);
    LinkColumns();
    SyncCurrentRow();
}

void TDBGrid::SetOptions(TDBGridOptions options)
{
    options_ = options;
    ApplyOptions();
}

void TDBGrid::SetReadOnly(bool readOnly)
{
    readOnly_ = readOnly;
    ApplyOptions();
}

void TDBGrid::ApplyOptions()
{
    QTableView *view = View();
    // Both dgEditing and ReadOnly decide, and the result goes to the model as well as to the
    // view's triggers, so the two agree on whether cells can be edited.
    const bool editing = options_.testFlag(dgEditing) && !readOnly_;
    model_->SetEditable(editing);
    view->setEditTriggers(editing ? QAbstractItemView::AnyKeyPressed |
                                        QAbstractItemView::DoubleClicked |
                                        QAbstractItemView::EditKeyPressed
                                  : QAbstractItemView::NoEditTriggers);
    view->horizontalHeader()->setVisible(options_.testFlag(dgTitles));
    view->verticalHeader()->setVisible(options_.testFlag(dgIndicator));
    view->horizontalHeader()->setSectionResizeMode(
        options_.testFlag(dgColumnResize) ? QHeaderView::Interactive : QHeaderView::Fixed);
    // Qt draws the lines of both directions or none.
    view->setShowGrid(options_.testFlag(dgColLines) || options_.testFlag(dgRowLines));
    view->setTabKeyNavigation(options_.testFlag(dgTabs));
    view->setSelectionBehavior(options_.testFlag(dgRowSelect) ? QAbstractItemView::SelectRows
                                                              : QAbstractItemView::SelectItems);
    view->setSelectionMode(options_.testFlag(dgMultiSelect) ? QAbstractItemView::ExtendedSelection
                                                            : QAbstractItemView::SingleSelection);
}

void TDBGrid::Loaded()
{
    TWinControl::Loaded();
    LinkColumns();
    SyncCurrentRow();
}

void TDBGrid::LinkColumns()
{
    // Without an active dataset the bindings stay empty and the model gets a null dataset, which
    // clears the grid of columns.
    TDataSet *dataSet = link_.Active() ? link_.DataSet() : nullptr;
    std::vector<TDBGridModel::TBinding> bindings;
    std::vector<int> widths;
    if (dataSet != nullptr) {
        if (columns_->Count() == 0) {
            for (int i = 0; i < dataSet->FieldCount(); ++i) {
                const TField *field = dataSet->Fields()[i];
                if (!field->Visible())
                    continue;
                // A binding keeps the field's index because hidden fields shift the columns: with
                // fields 0, 1 and 2 and field 1 hidden, grid column 1 is bound to field 2.
                // WriteCell relies on this to find the field.
                bindings.push_back({i,
                                    field->DisplayLabel(),
                                    field->ReadOnly() || field->Calculated(),
                                    FieldTextFormat(*field),
                                    {},
                                    {}});
                // -1 means no width was asked for, and the loop at the end leaves that column as
                // the view has it.
                widths.push_back(-1);
            }
        } else {
            for (int i = 0; i < columns_->Count(); ++i) {
                const TDBGridColumn *column = columns_->Items(i);
                const TField *field = dataSet->FindField(column->FieldName());
                // A column that is hidden or names an unknown field adds neither a binding nor a
                // width, so the two lists keep matching by position.
                if (field == nullptr || !column->Visible())
                    continue;
                const QString title = column->Title()->Caption().isEmpty()
                                          ? field->DisplayLabel()
                                          : column->Title()->Caption();
                bindings.push_back({field->Index(), title,
                                    column->ReadOnly() || field->ReadOnly() || field->Calculated(),
                                    FieldTextFormat(*field), column->ValueChecked(),
                                    column->ValueUnchecked()});
                widths.push_back(column->Width());
            }
        }
    }
    model_->SetDataSet(dataSet);
    model_->SetBindings(std::move(bindings));
    // Widths come last, since the view has these columns only after the model has its bindings.
    for (size_t i = 0; i < widths.size(); ++i)
        if (widths[i] >= 0)
            View()->setColumnWidth(int(i), widths[i]);
}

void TDBGrid::SyncCurrentRow()
{
    const int row = model_->CurrentRow();
    QTableView *view = View();
    const QModelIndex current = view->currentIndex();
    // With no current row, or with the view already on it, nothing moves and the view does not
    // scroll.
    if (row < 0 || (current.isValid() && current.row() == row))
        return;
    const int column = current.isValid() ? current.column() : 0;
    // setCurrentIndex emits currentRowChanged before it returns; without the flag, the move would
    // come back through CurrentRowChosen as a move of the dataset.
    syncing_ = true;
    view->setCurrentIndex(model_->index(row, column));
    syncing_ = false;
    view->scrollTo(model_->index(row, column));
}

void TDBGrid::CurrentRowChosen(int row)
{
    Guard([this, row] {
        TDataSet *dataSet = link_.DataSet();
        if (dataSet == nullptr || !link_.Active())
            return;
        // Positions count from 0 and record numbers from 1, so position 4 is RecNo 5. A negative
        // position leaves the dataset where it is.
        const qsizetype position = model_->PositionOf(row);
        if (position >= 0)
            dataSet->SetRecNo(int(position) + 1);
    });
    // A post that failed keeps the dataset where it was: the view goes back there.
    SyncCurrentRow();
}

// Moves the dataset to the row's record, puts it in edit state and stores the value, in that
// order, so that the edit starts on the right record. The flags live outside the guarded lambda
// because they are read after Guard returns; the result is true only when the field took the
// value.
bool TDBGrid::WriteCell(int row, int column, const QVariant &value)
{
    bool written = false;
    bool refused = false;
    Guard([&] {
        TDataSet *dataSet = link_.DataSet();
        if (dataSet == nullptr || !link_.Active())
            return;
        const qsizetype position = model_->PositionOf(row);
        if (position >= 0 && position + 1 != dataSet->RecNo())
            dataSet->SetRecNo(int(position) + 1);
        if (!link_.Edit())
            return;
        TField *field = dataSet->Fields()[model_->Bindings()[size_t(column)].field];
        try {
            // A bool is stored as a value; anything else goes through the field's text conversion,
            // as typed text does.
            if (value.typeId() == QMetaType::Bool)
                field->SetValue(value);
            else
                field->SetText(value.toString());
        } catch (const EConvertError &) {
            refused = true;
            // Raised again so that Guard handles it like other errors; refused records that this
            // one was a conversion, the only case in which the editor reopens.
            throw;
        }
        written = true;
    });
    if (refused)
        EditAgain(row, column, value.toString());
    return written;
}

void TDBGrid::EditAgain(int row, int column, const QString &text)
{
    // The view closes the editor once its text is taken; it opens again, after that, with it.
    model_->KeepTypedText(row, column, text);
    // The zero timer runs once control is back in the event loop. The persistent index follows its
    // cell if rows move and turns invalid if the cell goes away, and having the view as context
    // drops the call if the view is destroyed first.
    QTimer::singleShot(0, View(), [this, cell = QPersistentModelIndex(model_->index(row, column))] {
        // Some window systems leave nothing active once the message box closes.
        if (QApplication::activeWindow() == nullptr)
            View()->activateWindow();
        if (cell.isValid())
            View()->edit(cell);
        // Dropped whether or not the editor could open, so the refused text does not linger for a
        // later edit.
        model_->KeepTypedText(-1, -1, {});
    });
}

// Serves Escape from a cell's editor and from the view itself; without an active dataset it does
// nothing.
void TDBGrid::CancelEdit()
{
    if (TDataSet *dataSet = link_.DataSet(); dataSet != nullptr && link_.Active())
        dataSet->Cancel();
}

bool TDBGrid::WidgetEvent(QObject *watched, QEvent *event)
{
    // An open editor has the focus and takes its own Escape: one reaching the view is the row's.
    if (watched == View() && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape && link_.Editing()) {
        Guard([this] { CancelEdit(); });
        return true;
    }
    return TWinControl::WidgetEvent(watched, event);
}

} // namespace zel
