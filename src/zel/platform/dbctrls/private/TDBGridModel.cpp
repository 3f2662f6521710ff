/*
 * Maps the dataset's state and record store to the rows, columns and cell roles a Qt view asks
 * for. rows_ is the count last announced to the view and Rows() the present one; the notification
 * methods compare them to choose a reset, an insertion or a repaint, so they must be called after
 * the dataset changes. Reads pass from data through Value to the fields or the stored records;
 * writes pass from setData to the cell writer.
 */
#include <zel/platform/dbctrls/private/TDBGridModel.h>

#include <zel/platform/db/FieldValue.h>
#include <zel/platform/db/TDataSet.h>

namespace zel {

namespace {

bool isNumber(TFieldType type)
{
    return type == ftInteger || type == ftLargeint || type == ftFloat;
}

bool isCheckBox(const TDBGridModel::TBinding &binding)
{
    return binding.format.type == ftBoolean || !binding.valueChecked.isEmpty();
}

} // namespace

TDBGridModel::TDBGridModel(QObject *parent)
    : QAbstractTableModel(parent)
{}

void TDBGridModel::SetDataSet(TDataSet *dataSet)
{
    beginResetModel();
    dataSet_ = dataSet;
    rows_ = Rows();
    endResetModel();
}

void TDBGridModel::SetBindings(std::vector<TBinding> bindings)
{
    beginResetModel();
    bindings_ = std::move(bindings);
    rows_ = Rows();
    endResetModel();
}

bool TDBGridModel::Inserting() const
{
    return dataSet_ != nullptr && dataSet_->State() == dsInsert;
}

int TDBGridModel::Rows() const
{
    if (dataSet_ == nullptr || !dataSet_->Active())
        return 0;
    // The record being inserted is added on top of RecordCount: 5 records show as 6 rows.
    return dataSet_->RecordCount() + (Inserting() ? 1 : 0);
}

void TDBGridModel::KeepTypedText(int row, int column, const QString &text)
{
    typedRow_ = row;
    typedColumn_ = column;
    typedText_ = text;
}

void TDBGridModel::RecordsChanged()
{
    const int rows = Rows();
    // A new count does not tell where rows came or went, so the view starts afresh.
    if (rows != rows_) {
        beginResetModel();
        rows_ = rows;
        endResetModel();
        return;
    }
    if (rows_ > 0 && !bindings_.empty())
        emit dataChanged(index(0, 0), index(rows_ - 1, int(bindings_.size()) - 1));
}

void TDBGridModel::RowsRead()
{
    const int rows = Rows();
    if (rows <= rows_) {
        RecordsChanged();
        return;
    }
    // Qt wants the first and last new row, announced before rows_ grows: going from 50 to 80 rows,
    // these are 50 and 79.
    beginInsertRows(QModelIndex(), rows_, rows - 1);
    rows_ = rows;
    endInsertRows();
}

void TDBGridModel::CurrentRecordChanged()
{
    // Starting or ending an insert can change the count too, and then repainting one row is not
    // enough.
    if (Rows() != rows_) {
        RecordsChanged();
        return;
    }
    const int row = CurrentRow();
    if (row >= 0 && !bindings_.empty())
        emit dataChanged(index(row, 0), index(row, int(bindings_.size()) - 1));
    // The headers of all rows repaint, because the marker also leaves the previous current row,
    // which is not remembered.
    emit headerDataChanged(Qt::Vertical, 0, std::max(rows_ - 1, 0));
}

int TDBGridModel::CurrentRow() const
{
    if (dataSet_ == nullptr || !dataSet_->Active())
        return -1;
    if (Inserting())
        return int(dataSet_->InsertPosition());
    // RecNo counts from 1, model rows from 0; a RecNo of 0 gives -1, no row.
    return dataSet_->RecNo() - 1;
}

qsizetype TDBGridModel::PositionOf(int row) const
{
    if (!Inserting())
        return row;
    const qsizetype insertAt = dataSet_->InsertPosition();
    if (row == insertAt)
        return -1;
    // Rows below the inserted one are shifted by one: with the insert at 2, row 1 is position 1,
    // row 2 gives -1 and row 3 is position 2.
    return row > insertAt ? row - 1 : row;
}

Qt::CheckState TDBGridModel::CheckState(int row, const TBinding &binding) const
{
    const QVariant value = Value(row, binding.field);
    if (binding.format.type == ftBoolean)
        return !VarIsNull(value) && value.toBool() ? Qt::Checked : Qt::Unchecked;
    // Text other than valueChecked, ignoring case, counts as unchecked, even when it is not
    // valueUnchecked either.
    return TextFromValue(value, binding.format.type)
                       .compare(binding.valueChecked, Qt::CaseInsensitive) == 0
               ? Qt::Checked
               : Qt::Unchecked;
}

QVariant TDBGridModel::Value(int row, int field) const
{
    // The current record may hold values not posted yet; the dataset's fields give them.
    if (dataSet_->State() != dsBrowse && row == CurrentRow())
        return dataSet_->Fields()[field]->Value();
    // The inserted row, whose position is -1, never gets here: it is the current row and was
    // answered from the fields above.
    return dataSet_->RecordValue(PositionOf(row), field);
}

int TDBGridModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : rows_;
}

bool TDBGridModel::canFetchMore(const QModelIndex &parent) const
{
    return !parent.isValid() && dataSet_ != nullptr && !dataSet_->AllRowsRead();
}

void TDBGridModel::fetchMore(const QModelIndex &parent)
{
    // rows_ stays as it is here; the view learns of the rows read when RowsRead is called.
    if (canFetchMore(parent) && reader_)
        reader_();
}

int TDBGridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(bindings_.size());
}

QVariant TDBGridModel::data(const QModelIndex &index, int role) const
{
    // The QPointer turns null when the dataset is destroyed, while rows_ keeps its count, so both
    // are checked.
    if (!index.isValid() || index.row() >= rows_ || dataSet_ == nullptr || !dataSet_->Active())
        return {};
    const TBinding &binding = bindings_[size_t(index.column())];
    switch (role) {
    case Qt::DisplayRole:
        if (isCheckBox(binding))
            return {};
        return FieldDisplayText(Value(index.row(), binding.field), binding.format);
    case Qt::EditRole:
        if (index.row() == typedRow_ && index.column() == typedColumn_)
            return typedText_;
        return FieldEditText(Value(index.row(), binding.field), binding.format);
    case Qt::CheckStateRole:
        if (!isCheckBox(binding))
            return {};
        return CheckState(index.row(), binding);
    case Qt::TextAlignmentRole:
        if (isNumber(binding.format.type) && !isCheckBox(binding))
            return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
    default:
        return {};
    }
}

bool TDBGridModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || !writer_ ||
        !(flags(index) & (Qt::ItemIsEditable | Qt::ItemIsUserCheckable)))
        return false;
    QVariant written = value;
    if (role == Qt::CheckStateRole) {
        const TBinding &binding = bindings_[size_t(index.column())];
        const bool checked = value.toInt() == Qt::Checked;
        // With valueChecked "1" and valueUnchecked "0", ticking the box writes "1"; without a
        // valueChecked, a bool is written.
        written = binding.valueChecked.isEmpty()
                      ? QVariant(checked)
                      : QVariant(checked ? binding.valueChecked : binding.valueUnchecked);
    } else if (role != Qt::EditRole) {
        return false;
    }
    if (!writer_(index.row(), index.column(), written))
        return false;
    // The whole row repaints, so that other columns whose values changed with this write show them
    // too.
    emit dataChanged(this->index(index.row(), 0),
                     this->index(index.row(), int(bindings_.size()) - 1));
    return true;
}

Qt::ItemFlags TDBGridModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    const TBinding &binding = bindings_[size_t(index.column())];
    if (editable_ && !binding.readOnly && dataSet_ != nullptr && dataSet_->CanModify())
        flags |= isCheckBox(binding) ? Qt::ItemIsUserCheckable : Qt::ItemIsEditable;
    return flags;
}

QVariant TDBGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Horizontal)
        return section < int(bindings_.size()) ? bindings_[size_t(section)].title : QString();
    // CurrentRow is -1 without an open dataset, so no section passes this test and dataSet_ is set
    // below.
    if (section != CurrentRow())
        return QString();
    switch (dataSet_->State()) {
    case dsInsert:
        return QStringLiteral("*");
    case dsEdit:
        return QStringLiteral("I");
    default:
        return QStringLiteral("\u25B6");
    }
}

} // namespace zel
