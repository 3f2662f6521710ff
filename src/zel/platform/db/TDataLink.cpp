/*
 * Turns the events of a data source into calls of the hooks that a control overrides. DataEvent()
 * passes most events on only while active_ is set; layout and state events first bring active_ up
 * to date through UpdateActive(). active_ and editing_ hold what was last seen, so a hook for
 * either runs on a change, not on every event.
 */
#include <zel/platform/db/TDataLink.h>

#include <zel/platform/db/TDataSet.h>
#include <zel/platform/db/TDataSource.h>

namespace zel {

TDataLink::~TDataLink()
{
    if (dataSource_ != nullptr)
        dataSource_->RemoveDataLink(this);
}

void TDataLink::SetDataSource(TDataSource *dataSource)
{
    if (dataSource == dataSource_)
        return;
    if (dataSource_ != nullptr)
        dataSource_->RemoveDataLink(this);
    dataSource_ = dataSource;
    if (dataSource_ != nullptr)
        dataSource_->AddDataLink(this);
    // Needs the new dataSource_ in place, as Active() reads it. Between two open datasets active_
    // stays true, so ActiveChanged() is not called.
    UpdateActive();
    editing_ = Active() && DataSet()->State() != dsBrowse;
}

TDataSet *TDataLink::DataSet() const
{
    return dataSource_ != nullptr ? dataSource_->DataSet() : nullptr;
}

bool TDataLink::Active() const
{
    return dataSource_ != nullptr && dataSource_->Enabled() && DataSet() != nullptr &&
           DataSet()->Active();
}

bool TDataLink::Editing() const
{
    return editing_;
}

bool TDataLink::Edit()
{
    if (!Active())
        return false;
    if (!editing_ && dataSource_->AutoEdit())
        DataSet()->Edit();
    // editing_ changes here only if Edit() led to a deUpdateState event.
    return editing_;
}

void TDataLink::UpdateActive()
{
    const bool active = Active();
    if (active == active_)
        return;
    // Stored before the hook, so a nested call finds no difference and returns.
    active_ = active;
    ActiveChanged();
}

void TDataLink::DataEvent(TDataEvent event)
{
    switch (event) {
    case TDataEvent::deLayoutChange:
        UpdateActive();
        if (active_)
            LayoutChanged();
        break;
    case TDataEvent::deUpdateState: {
        UpdateActive();
        // A link going inactive while editing gets ActiveChanged(), then EditingChanged().
        const bool editing = active_ && DataSet()->State() != dsBrowse;
        if (editing != editing_) {
            editing_ = editing;
            EditingChanged();
        }
        break;
    }
    case TDataEvent::deDataSetChange:
        if (active_)
            DataSetChanged();
        break;
    case TDataEvent::deRowsRead:
        if (active_)
            RowsRead();
        break;
    case TDataEvent::deDataSetScroll:
        if (active_)
            DataSetScrolled();
        break;
    case TDataEvent::deFieldChange:
    case TDataEvent::deRecordChange:
        if (active_)
            RecordChanged();
        break;
    case TDataEvent::deUpdateRecord:
        if (active_)
            UpdateData();
        break;
    }
}

} // namespace zel
