#pragma once

#include <zel/platform/db/DBEnums.h>

namespace zel {

class TDataSet;
class TDataSource;
enum class TDataEvent;

// What a data-aware control holds to follow a dataset through a data source. The control
// overrides the hooks it needs; the link keeps no reference once the data source is freed.
class TDataLink
{
public:
    TDataLink() = default;
    TDataLink(const TDataLink &) = delete;
    TDataLink &operator=(const TDataLink &) = delete;
    virtual ~TDataLink();

    TDataSource *DataSource() const { return dataSource_; }
    void SetDataSource(TDataSource *dataSource);
    // The dataset of the data source, null without one.
    TDataSet *DataSet() const;
    // True while the data source is enabled and its dataset open.
    bool Active() const;
    bool Editing() const;

    // Puts the dataset in edit state, as the data source allows (AutoEdit); true when it is.
    bool Edit();

protected:
    virtual void ActiveChanged() {}
    virtual void LayoutChanged() { DataSetChanged(); }
    virtual void DataSetChanged() {}
    // Rows read after the last ones; those before are unchanged.
    virtual void RowsRead() { DataSetChanged(); }
    virtual void DataSetScrolled() {}
    virtual void RecordChanged() {}
    virtual void EditingChanged() {}
    // The record is about to be posted: a control writes the value it holds and has not written.
    virtual void UpdateData() {}

private:
    friend class TDataSource;
    void DataEvent(TDataEvent event);
    void UpdateActive();

    TDataSource *dataSource_ = nullptr;
    bool active_ = false;
    bool editing_ = false;
};

} // namespace zel
