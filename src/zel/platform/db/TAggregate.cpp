/*
 * Computes nothing itself: each read of the value goes through the owning collection to its
 * dataset, which evaluates the expression again over the current records.
 */
#include <zel/platform/db/TAggregate.h>

#include <zel/platform/db/TAggregates.h>
#include <zel/platform/db/TCustomClientDataSet.h>

namespace zel {

TAggregate::TAggregate(TCollection *Collection)
    : TCollectionItem(Collection)
{}

QVariant TAggregate::Value() const
{
    const auto *aggregates = qobject_cast<const TAggregates *>(Collection());
    if (!active_ || aggregates == nullptr || !aggregates->DataSet()->Active())
        return {};
    return aggregates->DataSet()->AggregateValue(expression_);
}

} // namespace zel
