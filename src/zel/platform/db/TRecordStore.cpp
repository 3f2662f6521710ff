/*
 * Handles whole rows of a store that keeps one TColumn per field, by repeating each step over all
 * columns. The row count is taken from the first column, so every operation that adds a row must
 * extend all columns alike.
 */
#include <zel/platform/db/TRecordStore.h>

namespace zel {

TRecordStore::TRecordStore(const std::vector<TFieldDef> &fieldDefs)
{
    columns_.reserve(fieldDefs.size());
    for (const TFieldDef &def : fieldDefs)
        columns_.emplace_back(def.DataType());
}

void TRecordStore::Reserve(qsizetype rows)
{
    for (TColumn &column : columns_)
        column.Reserve(rows);
}

qsizetype TRecordStore::AppendRow()
{
    // Read before the columns grow, so it is the index of the row about to be added.
    const qsizetype row = RowCount();
    for (TColumn &column : columns_)
        column.AppendNull();
    return row;
}

qsizetype TRecordStore::AppendCopy(const TRecordStore &source, qsizetype row)
{
    // The row of nulls must exist first, since CopyRow only overwrites values in place.
    const qsizetype target = AppendRow();
    CopyRow(source, row, target);
    return target;
}

void TRecordStore::CopyRow(const TRecordStore &source, qsizetype sourceRow, qsizetype row)
{
    // Columns are matched by position, so source needs at least as many columns as this store, in
    // the same order.
    for (size_t i = 0; i < columns_.size(); ++i)
        columns_[i].SetValue(row, source.columns_[i].Value(sourceRow));
}

qsizetype TRecordStore::ByteSize() const
{
    qsizetype total = 0;
    for (const TColumn &column : columns_)
        total += column.ByteSize();
    return total;
}

} // namespace zel
