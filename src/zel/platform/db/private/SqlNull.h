#pragma once

#include <QVariant>

namespace zel {

// Whether a value binds as SQL NULL, by the rules of Qt's own drivers: no value, a null one, a
// null text or byte array, a date or time that is not one, the null UUID.
bool IsSqlNull(const QVariant &value);

} // namespace zel
