#pragma once

#include <QObject>
#include <QSqlDriver>

namespace zel {

// What a connection's driver should remember as long as it lives, named name: kept in a child of
// the driver, made at the first call, gone with the driver.
template <typename TState> TState &DriverState(QSqlDriver *driver, const char *name)
{
    class THolder : public QObject
    {
    public:
        TState state;
    };
    auto *holder = static_cast<THolder *>(
        driver->findChild<QObject *>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly));
    if (holder == nullptr) {
        holder = new THolder;
        holder->setObjectName(QString::fromLatin1(name));
        holder->setParent(driver);
    }
    return holder->state;
}

} // namespace zel
