/*
 * Keeps a dataset's aggregates as collection items created from TAggregate's meta-object, which is
 * what makes the casts to TAggregate valid.
 */
#include <zel/platform/db/TAggregates.h>

namespace zel {

TAggregates::TAggregates(TCustomClientDataSet *dataSet)
    : TCollection(TAggregate::staticMetaObject)
    , dataSet_(dataSet)
{}

TAggregate *TAggregates::Items(int index) const
{
    return static_cast<TAggregate *>(TCollection::Items(index));
}

TAggregate *TAggregates::AddAggregate(const QString &name, const QString &expression)
{
    auto *aggregate = static_cast<TAggregate *>(Add());
    aggregate->SetAggregateName(name);
    aggregate->SetExpression(expression);
    aggregate->SetActive(true);
    return aggregate;
}

// Duplicate names are not refused when added; the first match in collection order wins.
TAggregate *TAggregates::Find(const QString &name) const
{
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->AggregateName().compare(name, Qt::CaseInsensitive) == 0)
            return Items(i);
    return nullptr;
}

} // namespace zel
