/*
 * Keeps one wait in the engine per subscribed name and renews it after each report, since a queued
 * wait reports once. Subscribe registers the wait, queues it and blocks until the first report.
 * Delivered runs on the engine's thread, stores the new counts and posts to the context's thread,
 * where Arrived works out whether something was posted, queues the wait again and calls the
 * listener. The two threads meet in a registry under one mutex, and pass tokens, not pointers to
 * waits.
 */
#include <zel/platform/db/private/FirebirdEvents.h>

#include <QMetaObject>
#include <QObject>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>
#include <unordered_map>

namespace zel {

struct TFirebirdEvents::TWait
{
    TFirebirdEvents *owner = nullptr;
    quintptr token = 0;
    // Points at the caller's handle and does not copy it, so that handle must outlive the wait.
    isc_db_handle *database = nullptr;
    QString name;
    // The counts already taken into account; results holds those of the latest report.
    ISC_UCHAR *events = nullptr;
    ISC_UCHAR *results = nullptr;
    ISC_USHORT length = 0;
    ISC_LONG id = 0;
    // The engine's first report gives the count so far, not an event.
    bool reported = false;
    // Set by Arrived on the first report, which serves as the baseline and is not passed to the
    // listener.
    bool counted = false;

    ~TWait()
    {
        isc_free(reinterpret_cast<ISC_SCHAR *>(events));
        isc_free(reinterpret_cast<ISC_SCHAR *>(results));
    }
};

namespace {

// Every wait of every connection, by the token that the engine hands back with its report: a
// report that comes after its wait was cancelled finds nothing.
struct TRegistry
{
    std::mutex mutex;
    std::condition_variable firstReport;
    std::unordered_map<quintptr, std::unique_ptr<TFirebirdEvents::TWait>> waits;
    // Raised before use, so the first token is 1 and a cancelled wait's token is not given out
    // again.
    quintptr lastToken = 0;
};

TRegistry &registry()
{
    static TRegistry instance;
    return instance;
}

} // namespace

TFirebirdEvents::TFirebirdEvents(QObject *context, std::function<void(const QString &)> notify)
    : context_(context)
    , notify_(std::move(notify))
{}

TFirebirdEvents::~TFirebirdEvents()
{
    UnsubscribeAll();
}

bool TFirebirdEvents::Subscribe(isc_db_handle *database, const QString &name, ISC_STATUS *status)
{
    // A name already waited for is refused with status untouched, which lets the caller tell it
    // from a refusal by the engine.
    if (tokens_.count(name) != 0)
        return false;
    auto wait = std::make_unique<TWait>();
    wait->owner = this;
    wait->database = database;
    wait->name = name;
    const QByteArray bytes = name.toUtf8();
    wait->length = ISC_USHORT(isc_event_block(&wait->events, &wait->results, 1, bytes.constData()));
    // The registry takes ownership below; the wait stays at the same address on the heap, so the
    // reference holds.
    TWait &queued = *wait;
    {
        TRegistry &all = registry();
        const std::lock_guard lock(all.mutex);
        queued.token = ++all.lastToken;
        // Registered before it is queued, as the report may arrive on the other thread before
        // Queue returns.
        all.waits.emplace(queued.token, std::move(wait));
    }
    tokens_.emplace(name, queued.token);
    if (!Queue(queued, status)) {
        Unsubscribe(name);
        return false;
    }
    // Once the engine has given the count so far, every event posted after this call is
    // reported; the engine answers at once, the bound is for a server that stopped answering.
    TRegistry &all = registry();
    std::unique_lock lock(all.mutex);
    // The lock is released while waiting, which Delivered needs in order to set reported.
    all.firstReport.wait_for(lock, std::chrono::seconds(30), [&queued] { return queued.reported; });
    return true;
}

bool TFirebirdEvents::Queue(TWait &wait, ISC_STATUS *status)
{
    ISC_LONG id = 0;
    // Called without the mutex, because the report it causes takes that mutex in Delivered.
    if (isc_que_events(status, wait.database, &id, wait.length, wait.events, &Delivered,
                       reinterpret_cast<void *>(wait.token)) != 0)
        return false;
    const std::lock_guard lock(registry().mutex);
    wait.id = id;
    return true;
}

void TFirebirdEvents::Delivered(void *token, ISC_USHORT length, const ISC_UCHAR *updated)
{
    TRegistry &all = registry();
    const std::lock_guard lock(all.mutex);
    const auto found = all.waits.find(reinterpret_cast<quintptr>(token));
    // Cancelling a wait may report it once more, with nothing.
    if (found == all.waits.end() || updated == nullptr || length == 0)
        return;
    TWait &wait = *found->second;
    // Bounded by the length of the buffer that isc_event_block allocated.
    std::memcpy(wait.results, updated, std::min(length, wait.length));
    if (!wait.reported) {
        wait.reported = true;
        all.firstReport.notify_all();
    }
    QMetaObject::invokeMethod(
        wait.owner->context_, [owner = wait.owner, token = wait.token] { owner->Arrived(token); },
        Qt::QueuedConnection);
}

void TFirebirdEvents::Arrived(quintptr token)
{
    TWait *wait = nullptr;
    ISC_ULONG counts[ISC_STATUS_LENGTH] = {};
    {
        TRegistry &all = registry();
        const std::lock_guard lock(all.mutex);
        const auto found = all.waits.find(token);
        if (found == all.waits.end())
            return;
        wait = found->second.get();
        // Fills counts with the increase since the last report and moves the new counts into
        // events, so the next wait starts from there. Going from 3 to 5 gives 2, and the listener
        // is told once, not twice.
        isc_event_counts(counts, short(wait->length), wait->events, wait->results);
    }
    const bool posted = wait->counted && counts[0] > 0;
    wait->counted = true;
    ISC_STATUS_ARRAY status{};
    // The next wait is queued first: the listener may unsubscribe.
    const QString name = wait->name;
    Queue(*wait, status);
    // Uses the copied name, since the listener may unsubscribe and so free the wait.
    if (posted)
        notify_(name);
}

bool TFirebirdEvents::Unsubscribe(const QString &name)
{
    const auto token = tokens_.find(name);
    if (token == tokens_.end())
        return false;
    std::unique_ptr<TWait> wait;
    {
        TRegistry &all = registry();
        const std::lock_guard lock(all.mutex);
        const auto found = all.waits.find(token->second);
        wait = std::move(found->second);
        all.waits.erase(found);
    }
    tokens_.erase(token);
    // Done after the lock is released: cancelling can report once more, and Delivered would block
    // on the mutex. The wait and its buffers live until this returns.
    Cancel(*wait);
    return true;
}

void TFirebirdEvents::Cancel(TWait &wait)
{
    // An id of 0 means the engine did not accept the wait, as when Subscribe backs out.
    if (wait.id == 0)
        return;
    ISC_STATUS_ARRAY status{};
    isc_cancel_events(status, wait.database, &wait.id);
}

void TFirebirdEvents::UnsubscribeAll()
{
    // Passes the map's own key, so Unsubscribe must not use its argument once the entry is erased.
    while (!tokens_.empty())
        Unsubscribe(tokens_.begin()->first);
}

QStringList TFirebirdEvents::Names() const
{
    QStringList names;
    for (const auto &entry : tokens_)
        names << entry.first;
    return names;
}

} // namespace zel
