// One user of a shared database server, run many times side by side by the concurrency test and
// benchmark. Each round it searches ITEMS (overlapping ranges), adds one to a COUNTERS row with
// ExecuteSQL, and edits an ITEMS row (NAME, and VERSION one up) through ApplyUpdates. Users pick
// overlapping rows, so their increments and edits meet. The components' users meet a locked row
// as their transaction's Params say: even users fail at once (nowait), odd users wait at most
// five seconds (lock_timeout=5); so that none waits without end.
//
// Arguments: user number, rounds (0: until the seconds run out), seconds (0: no limit), and
// "components" (the command dataset) or "qsql" (plain QSqlQuery, the same statements). The
// database comes from ZEL_LOAD_DATABASE (host/port:path), its Qt driver from ZEL_LOAD_DRIVER
// (QIBASE when unset), the login from ZEL_LOAD_USER and ZEL_LOAD_PASSWORD (else ZEL_FB_USER and
// ZEL_FB_PASSWORD): never on the command line, where every user of the machine reads it.
//
// It prints what it did, one "name key count" line each: "increment ROW n" for each counter it
// added to, "edit ROW n" for each row whose edit was written, "conflict - n" for increments the
// server refused as conflicting with another user's, "reconciled - n" for edits that came back
// as reconcile errors, "rounds - n", and "error - 1" with the message for anything else.

#include <zel/data/ZELClientDataSet.h>
#include <zel/platform/db/DBExceptions.h>
#include <zel/platform/db/TDataSetProvider.h>
#include <zel/platform/db/TField.h>
#include <zel/platform/db/TIBDatabase.h>
#include <zel/platform/db/TIBQuery.h>
#include <zel/platform/db/TIBTransaction.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

constexpr int rows = 4;

struct TTally
{
    std::map<int, int> increments;
    std::map<int, int> edits;
    int conflicts = 0;
    int reconciled = 0;
    int rounds = 0;
};

// A refusal that concurrent users cause, as opposed to a fault: Firebird's, then PostgreSQL's.
bool IsConflict(const QString &message)
{
    return message.contains(QLatin1String("update conflicts with concurrent update")) ||
           message.contains(QLatin1String("deadlock")) ||
           message.contains(QLatin1String("lock conflict")) ||
           message.contains(QLatin1String("lock time-out")) ||
           message.contains(QLatin1String("lock timeout")) ||
           message.contains(QLatin1String("could not obtain lock")) ||
           message.contains(QLatin1String("could not serialize access"));
}

QString Setting(const char *name, const char *otherwise)
{
    return qEnvironmentVariableIsSet(name) ? qEnvironmentVariable(name)
                                           : qEnvironmentVariable(otherwise);
}

QString Driver()
{
    return qEnvironmentVariable("ZEL_LOAD_DRIVER", QStringLiteral("QIBASE"));
}

QString Search(int user, int round)
{
    const int from = (user + round) % rows + 1;
    return QStringLiteral("SELECT ID, NAME, VERSION FROM ITEMS WHERE ID BETWEEN %1 AND %2")
        .arg(from)
        .arg(from + 1);
}

int CounterOf(int user, int round)
{
    return (user + round) % rows + 1;
}

int RowOf(int user, int round)
{
    return (user * 7 + round * 3) % rows + 1;
}

class TComponentsUser
{
public:
    TComponentsUser(const QString &database, int number)
        : owner_(std::make_unique<zel::TComponent>(nullptr))
    {
        database_ = new zel::TIBDatabase(owner_.get());
        database_->SetDriverName(Driver());
        database_->SetDatabaseName(database);
        database_->Params()->Add(QStringLiteral("user_name=") +
                                 Setting("ZEL_LOAD_USER", "ZEL_FB_USER"));
        database_->Params()->Add(QStringLiteral("password=") +
                                 Setting("ZEL_LOAD_PASSWORD", "ZEL_FB_PASSWORD"));
        auto *transaction = new zel::TIBTransaction(owner_.get());
        transaction->SetDefaultDatabase(database_);
        transaction->Params()->Add(number % 2 == 0 ? QStringLiteral("nowait")
                                                   : QStringLiteral("lock_timeout=5"));
        database_->SetDefaultTransaction(transaction);
        auto *query = new zel::TIBQuery(owner_.get());
        query->SetDatabase(database_);
        auto *provider = new zel::TDataSetProvider(owner_.get());
        provider->SetDataSet(query);
        command_ = new zel::TZELClientDataSet(owner_.get());
        command_->SetDataSetProvider(provider);
        command_->SetSourceIBDataSet(query);
    }

    void Round(int user, int round, TTally &tally)
    {
        command_->OpenSQL(Search(user, round));
        if (command_->RecordCount() == 0)
            throw std::runtime_error("a search found no rows");

        const int counter = CounterOf(user, round);
        try {
            command_->ExecuteSQL(
                QStringLiteral("UPDATE COUNTERS SET N = N + 1 WHERE ID = %1").arg(counter));
            ++tally.increments[counter];
        } catch (const zel::EDatabaseError &error) {
            if (!IsConflict(error.Message()))
                throw;
            ++tally.conflicts;
        }

        const int row = RowOf(user, round);
        command_->OpenSQL(
            QStringLiteral("SELECT ID, NAME, VERSION FROM ITEMS WHERE ID = %1").arg(row));
        command_->Edit();
        command_->FieldByName(QStringLiteral("NAME"))
            ->SetAsString(QStringLiteral("user %1 round %2").arg(user).arg(round));
        command_->FieldByName(QStringLiteral("VERSION"))
            ->SetAsInteger(command_->FieldByName(QStringLiteral("VERSION"))->AsInteger() + 1);
        command_->Post();
        if (command_->ApplyUpdates(0) == 0) {
            ++tally.edits[row];
        } else {
            if (command_->LastReconcileError().isEmpty())
                throw std::runtime_error("an edit failed without a reconcile error");
            ++tally.reconciled;
        }
    }

private:
    std::unique_ptr<zel::TComponent> owner_;
    zel::TIBDatabase *database_ = nullptr;
    zel::TZELClientDataSet *command_ = nullptr;
};

// The same work with Qt SQL alone, as a program without the components writes it.
class TPlainUser
{
public:
    explicit TPlainUser(const QString &database)
    {
        const qsizetype colon = database.indexOf(u':', 2);
        const QString server = database.left(colon);
        connection_ = QSqlDatabase::addDatabase(Driver(), QStringLiteral("user"));
        connection_.setHostName(server.section(u'/', 0, 0));
        connection_.setPort(server.section(u'/', 1, 1).toInt());
        connection_.setDatabaseName(database.mid(colon + 1));
        connection_.setUserName(Setting("ZEL_LOAD_USER", "ZEL_FB_USER"));
        connection_.setPassword(Setting("ZEL_LOAD_PASSWORD", "ZEL_FB_PASSWORD"));
        if (!connection_.open())
            throw std::runtime_error(connection_.lastError().text().toStdString());
    }

    void Round(int user, int round, TTally &tally)
    {
        Begin();
        QSqlQuery search(connection_);
        search.setForwardOnly(true);
        Check(search, search.exec(Search(user, round)));
        int found = 0;
        while (search.next())
            ++found;
        search.finish();
        End(true);
        if (found == 0)
            throw std::runtime_error("a search found no rows");

        const int counter = CounterOf(user, round);
        Begin();
        QSqlQuery increment(connection_);
        increment.prepare(QStringLiteral("UPDATE COUNTERS SET N = N + 1 WHERE ID = ?"));
        increment.addBindValue(counter);
        if (Refused(increment, increment.exec()) || !End(true))
            ++tally.conflicts;
        else
            ++tally.increments[counter];

        const int row = RowOf(user, round);
        Begin();
        QSqlQuery read(connection_);
        read.prepare(QStringLiteral("SELECT NAME, VERSION FROM ITEMS WHERE ID = ?"));
        read.addBindValue(row);
        Check(read, read.exec() && read.next());
        const QVariant name = read.value(0);
        const int version = read.value(1).toInt();
        read.finish();
        End(true);
        Begin();
        QSqlQuery write(connection_);
        write.prepare(QStringLiteral("UPDATE ITEMS SET NAME = ?, VERSION = ? WHERE ID = ? AND "
                                     "NAME IS NOT DISTINCT FROM ? AND VERSION = ?"));
        write.addBindValue(QStringLiteral("user %1 round %2").arg(user).arg(round));
        write.addBindValue(version + 1);
        write.addBindValue(row);
        write.addBindValue(name);
        write.addBindValue(version);
        if (Refused(write, write.exec())) {
            ++tally.reconciled;
        } else if (write.numRowsAffected() != 1) {
            // Not found by the values read: another user changed the row.
            End(false);
            ++tally.reconciled;
        } else if (End(true)) {
            ++tally.edits[row];
        } else {
            ++tally.reconciled;
        }
    }

private:
    void Begin()
    {
        if (!connection_.transaction())
            throw std::runtime_error("cannot start a transaction: " +
                                     connection_.lastError().text().toStdString());
    }

    bool End(bool commit)
    {
        if (commit ? connection_.commit() : connection_.rollback())
            return true;
        if (!IsConflict(connection_.lastError().text()))
            throw std::runtime_error(connection_.lastError().text().toStdString());
        connection_.rollback();
        return false;
    }

    static void Check(const QSqlQuery &query, bool ok)
    {
        if (!ok)
            throw std::runtime_error(query.lastQuery().toStdString() + ": " +
                                     query.lastError().text().toStdString());
    }

    // A statement that failed for a conflict is rolled back and reported; any other failure ends
    // the run.
    bool Refused(const QSqlQuery &query, bool ok)
    {
        if (ok)
            return false;
        if (!IsConflict(query.lastError().text()))
            throw std::runtime_error(query.lastError().text().toStdString());
        End(false);
        return true;
    }

    QSqlDatabase connection_;
};

template <typename TUser> void Run(TUser &user, int number, int rounds, int seconds, TTally &tally)
{
    QElapsedTimer clock;
    clock.start();
    for (int round = 0; (rounds == 0 || round < rounds) &&
                        (seconds == 0 || clock.elapsed() < qint64(seconds) * 1000);
         ++round) {
        user.Round(number, round, tally);
        ++tally.rounds;
    }
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    if (argc != 5) {
        std::fprintf(stderr, "usage: %s user rounds seconds components|qsql\n", argv[0]);
        return 2;
    }
    const int number = std::atoi(argv[1]);
    const int rounds = std::atoi(argv[2]);
    const int seconds = std::atoi(argv[3]);
    const std::string mode = argv[4];
    const QString database = qEnvironmentVariable("ZEL_LOAD_DATABASE");
    TTally tally;
    int status = 0;
    try {
        if (mode == "qsql") {
            TPlainUser user(database);
            Run(user, number, rounds, seconds, tally);
        } else {
            TComponentsUser user(database, number);
            Run(user, number, rounds, seconds, tally);
        }
    } catch (const zel::Exception &error) {
        std::printf("error - 1 %s\n", error.Message().toUtf8().constData());
        status = 1;
    } catch (const std::exception &error) {
        std::printf("error - 1 %s\n", error.what());
        status = 1;
    }
    for (const auto &[row, count] : tally.increments)
        std::printf("increment %d %d\n", row, count);
    for (const auto &[row, count] : tally.edits)
        std::printf("edit %d %d\n", row, count);
    std::printf("conflict - %d\nreconciled - %d\nrounds - %d\n", tally.conflicts, tally.reconciled,
                tally.rounds);
    std::fflush(stdout);
    return status;
}
