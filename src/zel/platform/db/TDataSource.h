#pragma once

#include <zel/platform/core/TComponent.h>
#include <zel/platform/core/TNotifyEvent.h>
#include <zel/platform/db/TDataSet.h>

#include <QList>

namespace zel {

class TDataLink;

// What data-aware controls connect to: it passes the changes of its dataset on to their data
// links. OnStateChange fires when the dataset's state changes; OnDataChange when the current
// record changes, by scrolling or by an edit (the sender is the data source). A disabled source
// shows its controls no dataset. With AutoEdit a control's typing puts the dataset in edit state.
class TDataSource : public TComponent
{
    Q_OBJECT
    Q_PROPERTY(bool AutoEdit READ AutoEdit WRITE SetAutoEdit)
    Q_CLASSINFO("default:AutoEdit", "True")
    Q_PROPERTY(zel::TDataSet *DataSet READ DataSet WRITE SetDataSet)
    Q_PROPERTY(bool Enabled READ Enabled WRITE SetEnabled)
    Q_CLASSINFO("default:Enabled", "True")
    Q_PROPERTY(zel::TNotifyEvent OnDataChange MEMBER OnDataChange)
    Q_PROPERTY(zel::TNotifyEvent OnStateChange MEMBER OnStateChange)

public:
    Q_INVOKABLE explicit TDataSource(zel::TComponent *AOwner);
    ~TDataSource() override;

    bool AutoEdit() const { return autoEdit_; }
    void SetAutoEdit(bool autoEdit) { autoEdit_ = autoEdit; }
    TDataSet *DataSet() const { return dataSet_; }
    void SetDataSet(TDataSet *dataSet);
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // The dataset's state; dsInactive without an open dataset or while disabled.
    TDataSetState State() const;

    void Notification(TComponent *component, TOperation operation) override;

    TNotifyEvent OnDataChange;
    TNotifyEvent OnStateChange;

private:
    friend class TDataSet;
    friend class TDataLink;
    void DataEvent(TDataEvent event);
    void AddDataLink(TDataLink *link) { links_.append(link); }
    void RemoveDataLink(TDataLink *link) { links_.removeOne(link); }
    // Tells the links that the dataset they show is another one, or gone.
    void NotifyLayout();

    TDataSet *dataSet_ = nullptr;
    bool autoEdit_ = true;
    bool enabled_ = true;
    TDataSetState lastState_ = dsInactive;
    QList<TDataLink *> links_;
};

} // namespace zel
