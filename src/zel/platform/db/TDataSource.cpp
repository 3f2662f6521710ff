/*
 * Relays the events of one dataset to the data links attached to the source and raises the two
 * handlers. A new dataset, a change of the enabled flag and the removal of the dataset all end in
 * NotifyLayout, whose events take the same path through DataEvent as the dataset's own. lastState_
 * holds the state last reported, so OnStateChange fires only when the visible state differs.
 */
#include <zel/platform/db/TDataSource.h>

#include <zel/platform/db/TDataLink.h>

#include <zel/platform/core/ClassRegistry.h>

namespace zel {

namespace {
[[maybe_unused]] const bool registered = (RegisterClass<TDataSource>(), true);
} // namespace

TDataSource::TDataSource(TComponent *AOwner)
    : TComponent(AOwner)
{}

TDataSource::~TDataSource()
{
    // No handler runs from here: the form that holds them may be half gone.
    if (dataSet_ != nullptr) {
        dataSet_->RemoveDataSource(this);
        dataSet_->RemoveFreeNotification(this);
        dataSet_ = nullptr;
    }
    // The loop walks a copy, so links_ may change while the links detach.
    for (TDataLink *link : QList<TDataLink *>(links_))
        link->SetDataSource(nullptr);
}

void TDataSource::SetDataSet(TDataSet *dataSet)
{
    if (dataSet == dataSet_)
        return;
    if (dataSet_ != nullptr) {
        dataSet_->RemoveDataSource(this);
        dataSet_->RemoveFreeNotification(this);
    }
    dataSet_ = dataSet;
    if (dataSet_ != nullptr) {
        dataSet_->AddDataSource(this);
        dataSet_->FreeNotification(this);
    }
    NotifyLayout();
}

void TDataSource::SetEnabled(bool enabled)
{
    if (enabled == enabled_)
        return;
    enabled_ = enabled;
    NotifyLayout();
}

TDataSetState TDataSource::State() const
{
    return enabled_ && dataSet_ != nullptr ? dataSet_->State() : dsInactive;
}

void TDataSource::Notification(TComponent *component, TOperation operation)
{
    TComponent::Notification(component, operation);
    if (operation == TOperation::opRemove && component == dataSet_) {
        // Cleared before NotifyLayout, so that State already answers dsInactive when the links and
        // handlers ask.
        dataSet_ = nullptr;
        NotifyLayout();
    }
}

void TDataSource::NotifyLayout()
{
    DataEvent(TDataEvent::deUpdateState);
    DataEvent(TDataEvent::deLayoutChange);
}

void TDataSource::DataEvent(TDataEvent event)
{
    // Opening and closing change the state as well.
    if (event == TDataEvent::deUpdateState || event == TDataEvent::deLayoutChange) {
        const TDataSetState state = State();
        if (state != lastState_) {
            lastState_ = state;
            OnStateChange(this);
        }
    }
    // A disabled source still lets these two events through; otherwise its links would not learn
    // that it was disabled.
    if (!enabled_ && event != TDataEvent::deUpdateState && event != TDataEvent::deLayoutChange)
        return;
    for (TDataLink *link : QList<TDataLink *>(links_))
        link->DataEvent(event);
    // deUpdateState is left out, so the pair of events from NotifyLayout raises OnDataChange once,
    // not twice.
    if (event == TDataEvent::deDataSetScroll || event == TDataEvent::deDataSetChange ||
        event == TDataEvent::deRecordChange || event == TDataEvent::deFieldChange ||
        event == TDataEvent::deLayoutChange)
        OnDataChange(this);
}

} // namespace zel
