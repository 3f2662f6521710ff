#pragma once

#include <zel/platform/db/TDataLink.h>

#include <functional>

namespace zel {

// The link of a control that shows a whole dataset, telling it each kind of change apart.
class TGridDataLink : public TDataLink
{
public:
    // Opened, closed or another dataset: the fields are others.
    std::function<void()> OnLayoutChange;
    // Records came, went or changed.
    std::function<void()> OnDataSetChange;
    // Rows were read after the others, which are unchanged.
    std::function<void()> OnRowsRead;
    std::function<void()> OnScroll;
    // A value of the current record changed, or its state.
    std::function<void()> OnRecordChange;

protected:
    void ActiveChanged() override { Call(OnLayoutChange); }
    void LayoutChanged() override { Call(OnLayoutChange); }
    void DataSetChanged() override { Call(OnDataSetChange); }
    void RowsRead() override { Call(OnRowsRead); }
    void DataSetScrolled() override { Call(OnScroll); }
    void RecordChanged() override { Call(OnRecordChange); }
    void EditingChanged() override { Call(OnRecordChange); }

private:
    static void Call(const std::function<void()> &hook)
    {
        if (hook)
            hook();
    }
};

} // namespace zel
