#pragma once

#include <zel/platform/core/TCollectionItem.h>

#include <QVariant>

namespace zel {

// A summary of a client dataset's records: Expression is SUM, MIN, MAX, AVG or COUNT of a field,
// or COUNT(*), taken over the records that the filter lets through.
class TAggregate : public TCollectionItem
{
    Q_OBJECT
    Q_PROPERTY(QString AggregateName READ AggregateName WRITE SetAggregateName)
    Q_PROPERTY(QString Expression READ Expression WRITE SetExpression)
    Q_PROPERTY(bool Active READ Active WRITE SetActive)
    Q_CLASSINFO("default:Active", "False")

public:
    Q_INVOKABLE explicit TAggregate(zel::TCollection *Collection);

    const QString &AggregateName() const { return aggregateName_; }
    void SetAggregateName(const QString &name) { aggregateName_ = name; }
    const QString &Expression() const { return expression_; }
    void SetExpression(const QString &expression) { expression_ = expression; }
    bool Active() const { return active_; }
    void SetActive(bool value) { active_ = value; }

    // Null while inactive or while the dataset is closed. Raises EDatabaseError when the
    // expression cannot be read.
    QVariant Value() const;

private:
    QString aggregateName_;
    QString expression_;
    bool active_ = false;
};

} // namespace zel
