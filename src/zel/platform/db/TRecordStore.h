#pragma once

#include <zel/platform/db/TColumn.h>
#include <zel/platform/db/TFieldDef.h>

#include <vector>

namespace zel {

// The records of a dataset, column by column. Rows are only appended; a dataset that drops a
// record stops showing its row.
class TRecordStore
{
public:
    TRecordStore() = default;
    explicit TRecordStore(const std::vector<TFieldDef> &fieldDefs);

    int ColumnCount() const { return int(columns_.size()); }
    qsizetype RowCount() const { return columns_.empty() ? 0 : columns_.front().Size(); }
    TColumn &Column(int index) { return columns_[size_t(index)]; }
    const TColumn &Column(int index) const { return columns_[size_t(index)]; }

    void Reserve(qsizetype rows);
    // Appends a row of nulls and returns its index.
    qsizetype AppendRow();
    // Appends a copy of row of source, which has the same columns; returns the new index.
    qsizetype AppendCopy(const TRecordStore &source, qsizetype row);
    // Writes the values of row of source into row of this store.
    void CopyRow(const TRecordStore &source, qsizetype sourceRow, qsizetype row);

    QVariant Value(int column, qsizetype row) const { return Column(column).Value(row); }
    void SetValue(int column, qsizetype row, const QVariant &value)
    {
        Column(column).SetValue(row, value);
    }

    qsizetype ByteSize() const;

private:
    std::vector<TColumn> columns_;
};

} // namespace zel
