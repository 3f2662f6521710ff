#pragma once

#include <zel/platform/db/TDataLink.h>

#include <functional>

namespace zel {

// How a detail dataset follows its master through a data source: OnMasterChange runs when the
// master's current record may be another (it scrolled, its records changed, it opened or closed),
// OnMasterFieldChange when a field of its current record was written.
class TMasterDataLink : public TDataLink
{
public:
    std::function<void()> OnMasterChange;
    std::function<void()> OnMasterFieldChange;

protected:
    void ActiveChanged() override { Changed(OnMasterChange); }
    void DataSetChanged() override { Changed(OnMasterChange); }
    void DataSetScrolled() override { Changed(OnMasterChange); }
    void RecordChanged() override { Changed(OnMasterFieldChange); }

private:
    static void Changed(const std::function<void()> &handler)
    {
        if (handler)
            handler();
    }
};

} // namespace zel
