#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <ibase.h>
#include <map>

class QObject;
class QSqlError;

namespace zel {

// The events (POST_EVENT) that a connection waits for. The engine reports an event on a thread
// of its own; the report is handed to the thread of the connection's driver, which counts the
// event, tells its listener and waits for the next one.
class TFirebirdEvents
{
public:
    // notify runs on the thread of context with the name of an event that was posted.
    TFirebirdEvents(QObject *context, std::function<void(const QString &name)> notify);
    ~TFirebirdEvents();
    TFirebirdEvents(const TFirebirdEvents &) = delete;
    TFirebirdEvents &operator=(const TFirebirdEvents &) = delete;

    // False, with the engine's reason in status, when the engine refuses the wait.
    bool Subscribe(isc_db_handle *database, const QString &name, ISC_STATUS *status);
    bool Unsubscribe(const QString &name);
    // Stops every wait, before the connection ends.
    void UnsubscribeAll();
    QStringList Names() const;

    // One event waited for; the engine's buffers for it.
    struct TWait;

private:
    static void Delivered(void *token, ISC_USHORT length, const ISC_UCHAR *updated);
    void Arrived(quintptr token);
    bool Queue(TWait &wait, ISC_STATUS *status);
    void Cancel(TWait &wait);

    QObject *context_;
    std::function<void(const QString &)> notify_;
    std::map<QString, quintptr> tokens_;
};

} // namespace zel
