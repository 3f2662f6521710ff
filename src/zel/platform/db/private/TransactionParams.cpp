/*
 * Turns the lines of a transaction's Params into a settings structure. Plain words are looked up
 * in a table that pairs each with the assignment it makes, while lock_timeout is handled apart
 * because it alone takes a value. Lines apply in order, so of two that contradict each other the
 * later one wins, and a setting no line mentions keeps its default.
 */
#include <zel/platform/db/private/TransactionParams.h>

#include <zel/platform/db/DBExceptions.h>

namespace zel {

TTransactionParams TTransactionParams::Parse(const QStringList &lines)
{
    using TSetting = void (*)(TTransactionParams &);
    static const QList<QPair<QLatin1String, TSetting>> flags{
        {QLatin1String("concurrency"),
         [](TTransactionParams &p) { p.isolation = TIsolation::Concurrency; }},
        {QLatin1String("consistency"),
         [](TTransactionParams &p) { p.isolation = TIsolation::Consistency; }},
        {QLatin1String("read_committed"),
         [](TTransactionParams &p) { p.isolation = TIsolation::ReadCommitted; }},
        {QLatin1String("rec_version"), [](TTransactionParams &p) { p.recordVersion = true; }},
        {QLatin1String("no_rec_version"), [](TTransactionParams &p) { p.recordVersion = false; }},
        {QLatin1String("read"), [](TTransactionParams &p) { p.readOnly = true; }},
        {QLatin1String("write"), [](TTransactionParams &p) { p.readOnly = false; }},
        {QLatin1String("wait"), [](TTransactionParams &p) { p.wait = true; }},
        {QLatin1String("nowait"), [](TTransactionParams &p) { p.wait = false; }},
    };
    TTransactionParams params;
    for (const QString &line : lines) {
        // Only the part before the first equals sign names the parameter; case and surrounding
        // blanks do not matter, and a line with no name is skipped.
        const QString name = line.section(u'=', 0, 0).trimmed().toLower();
        if (name.isEmpty())
            continue;
        if (name == QLatin1String("lock_timeout")) {
            bool number = false;
            // A missing value reads as empty text, which is not a number, so a bare "lock_timeout"
            // raises as well.
            const int seconds = line.section(u'=', 1).trimmed().toInt(&number);
            if (!number || seconds < 1 || seconds > 32767)
                throw EDatabaseError(
                    QStringLiteral("The transaction parameter %1 needs a number of seconds "
                                   "from 1 to 32767")
                        .arg(line.trimmed()));
            params.lockTimeout = seconds;
            continue;
        }
        const auto found = std::find_if(flags.begin(), flags.end(),
                                        [&](const auto &flag) { return name == flag.first; });
        // A flag takes no value: "wait=5" is refused rather than read as "wait".
        if (found == flags.end() || line.contains(u'='))
            throw EDatabaseError(
                QStringLiteral("Unknown transaction parameter %1 (known: concurrency, "
                               "consistency, read_committed, rec_version, no_rec_version, read, "
                               "write, wait, nowait, lock_timeout=SECONDS)")
                    .arg(line.trimmed()));
        found->second(params);
    }
    return params;
}

} // namespace zel
