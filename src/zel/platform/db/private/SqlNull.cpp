/*
 * Tells whether a variant counts as SQL NULL, looking first at the variant and then at the value
 * it holds.
 */
#include <zel/platform/db/private/SqlNull.h>

#include <QDateTime>
#include <QUuid>

namespace zel {

bool IsSqlNull(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return true;
    // A variant that holds a null QString is not null itself, so the held value is asked too. An
    // empty text that is not null remains a value.
    switch (value.typeId()) {
    case QMetaType::QString:
        return static_cast<const QString *>(value.constData())->isNull();
    case QMetaType::QByteArray:
        return static_cast<const QByteArray *>(value.constData())->isNull();
    case QMetaType::QDate:
        return !static_cast<const QDate *>(value.constData())->isValid();
    case QMetaType::QTime:
        return !static_cast<const QTime *>(value.constData())->isValid();
    case QMetaType::QDateTime:
        return !static_cast<const QDateTime *>(value.constData())->isValid();
    case QMetaType::QUuid:
        return static_cast<const QUuid *>(value.constData())->isNull();
    default:
        return false;
    }
}

} // namespace zel
