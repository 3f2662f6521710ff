#pragma once

#include <zel/platform/db/TRecordStore.h>

#include <vector>

namespace zel {

// The changes of a client dataset in the order they were made, as its provider applies them.
// It reads the client's records in place: new values from the current records, old values from
// the copies kept of records as they were read.
class TDelta
{
public:
    struct TChange
    {
        TUpdateKind Kind;
        qsizetype Row;      // in the current records
        qsizetype Original; // in the original records; -1 for an insert
    };

    TDelta(std::vector<TFieldDef> fieldDefs, const TRecordStore &current,
           const TRecordStore &originals, std::vector<TChange> changes)
        : fieldDefs_(std::move(fieldDefs))
        , current_(current)
        , originals_(originals)
        , changes_(std::move(changes))
    {}

    const std::vector<TFieldDef> &FieldDefs() const { return fieldDefs_; }
    int Count() const { return int(changes_.size()); }
    const TChange &Change(int index) const { return changes_[size_t(index)]; }

    const TColumn &NewColumn(int field) const { return current_.Column(field); }
    const TColumn &OldColumn(int field) const { return originals_.Column(field); }
    QVariant NewValue(int index, int field) const
    {
        return current_.Value(field, Change(index).Row);
    }
    QVariant OldValue(int index, int field) const
    {
        const qsizetype original = Change(index).Original;
        return original < 0 ? QVariant() : originals_.Value(field, original);
    }
    // True when an update changes the field's value.
    bool Changed(int index, int field) const
    {
        const TChange &change = Change(index);
        return change.Original < 0 || !current_.Column(field).SameValue(
                                          change.Row, originals_.Column(field), change.Original);
    }

private:
    std::vector<TFieldDef> fieldDefs_;
    const TRecordStore &current_;
    const TRecordStore &originals_;
    std::vector<TChange> changes_;
};

} // namespace zel
