#pragma once

#include <zel/platform/core/TCollection.h>
#include <zel/platform/db/TAggregate.h>

namespace zel {

class TCustomClientDataSet;

// The aggregates of a client dataset.
class TAggregates : public TCollection
{
    Q_OBJECT

public:
    explicit TAggregates(TCustomClientDataSet *dataSet);

    TCustomClientDataSet *DataSet() const { return dataSet_; }
    TAggregate *Items(int index) const;
    TAggregate *AddAggregate(const QString &name, const QString &expression);
    // Null when there is none of that name (letter case ignored).
    TAggregate *Find(const QString &name) const;

private:
    TCustomClientDataSet *dataSet_;
};

} // namespace zel
