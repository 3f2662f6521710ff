#pragma once

#include <zel/platform/db/FieldText.h>

#include <QAbstractTableModel>
#include <QPointer>
#include <functional>
#include <vector>

namespace zel {

class TDataSet;

// The rows of a dataset as a Qt table model. It copies nothing: each cell is read from the
// dataset's record store when the view asks for it, with constant work, so the view pays only
// for the cells it shows. While a record is being inserted it appears as an extra row at its
// place; the record being edited shows its pending values. Values show and edit as their fields'
// texts (FieldText.h), numbers right-aligned; a boolean, or a column with a value for checked,
// shows as a check box.
class TDBGridModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    // What a column of the view shows.
    struct TBinding
    {
        int field;
        QString title;
        bool readOnly;
        TFieldTextFormat format;
        // The values a check box column writes; valueChecked is empty in other columns.
        QString valueChecked;
        QString valueUnchecked;
    };
    // Writes what the user did to a cell, the text typed or the state a check box was given (a
    // bool, or the column's text for it); false when it was refused.
    using TCellWriter = std::function<bool(int row, int column, const QVariant &value)>;

    explicit TDBGridModel(QObject *parent = nullptr);

    // Both reset the model.
    void SetDataSet(TDataSet *dataSet);
    void SetBindings(std::vector<TBinding> bindings);
    const std::vector<TBinding> &Bindings() const { return bindings_; }
    void SetEditable(bool editable) { editable_ = editable; }
    void SetCellWriter(TCellWriter writer) { writer_ = std::move(writer); }
    // The text an editor of the cell at row and column opens with instead of the value: what the
    // user typed there and was refused, to be corrected. A row of -1 drops it.
    void KeepTypedText(int row, int column, const QString &text);
    // Reads the dataset's next rows when the view scrolls past those read.
    void SetRowReader(std::function<void()> reader) { reader_ = std::move(reader); }

    // The dataset changed its records: a different number of them resets the model, else the
    // view repaints what it shows.
    void RecordsChanged();
    // Rows were read after the others.
    void RowsRead();
    // The values or the state of the current record changed.
    void CurrentRecordChanged();
    // The model row of the dataset's current record, -1 when there is none.
    int CurrentRow() const;
    // The dataset position (from 0) of a model row; -1 for the record being inserted.
    qsizetype PositionOf(int row) const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    bool canFetchMore(const QModelIndex &parent) const override;
    void fetchMore(const QModelIndex &parent) override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    QVariant Value(int row, int field) const;
    Qt::CheckState CheckState(int row, const TBinding &binding) const;
    bool Inserting() const;
    int Rows() const;

    QPointer<TDataSet> dataSet_;
    std::vector<TBinding> bindings_;
    bool editable_ = true;
    TCellWriter writer_;
    std::function<void()> reader_;
    int rows_ = 0;
    int typedRow_ = -1;
    int typedColumn_ = -1;
    QString typedText_;
};

} // namespace zel
