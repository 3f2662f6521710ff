#pragma once

#include <zel/platform/core/TComponent.h>
#include <zel/platform/core/TStringList.h>
#include <zel/platform/db/DBEnums.h>

#include <QPointer>
#include <memory>
#include <vector>

class QSqlDatabase;

namespace zel {

class TIBDatabase;
class TOpenCursors;
class TRecordCursor;

// A transaction on the connection of its database. Commit and Rollback end it; the next
// statement of a dataset on it starts a new one. A transaction still running when it is freed or
// its database disconnects ends with its DefaultAction, a commit unless set otherwise, so that
// what a program wrote without an explicit commit is kept.
//
// Params, one per line, set how a Firebird transaction sees the others and meets their locks:
// concurrency (the default), consistency or read_committed with rec_version or no_rec_version;
// read or write (the default); wait (the default) or nowait; lock_timeout=SECONDS to wait at most
// that long for a lock. A conflict that does not wait fails at once as a lock conflict.
// StartTransaction refuses a line it does not know. Other databases take no parameters.
class TIBTransaction : public TComponent
{
    Q_OBJECT
    Q_PROPERTY(zel::TIBDatabase *DefaultDatabase READ DefaultDatabase WRITE SetDefaultDatabase)
    Q_PROPERTY(bool Active READ Active WRITE SetActive)
    Q_CLASSINFO("default:Active", "False")
    Q_PROPERTY(zel::DB::TTransactionAction DefaultAction READ DefaultAction WRITE SetDefaultAction)
    Q_CLASSINFO("default:DefaultAction", "taCommit")
    Q_PROPERTY(zel::TStrings *Params READ Params)

public:
    Q_INVOKABLE explicit TIBTransaction(zel::TComponent *AOwner);
    ~TIBTransaction() override;

    TIBDatabase *DefaultDatabase() const;
    // Raises EDatabaseError while active.
    void SetDefaultDatabase(TIBDatabase *database);

    bool Active() const { return active_; }
    bool InTransaction() const { return active_; }
    // True starts the transaction; False commits it.
    void SetActive(bool value);

    // Connects the database when needed. Raises EDatabaseError when the transaction is active,
    // when it has no database, or when another transaction runs on the database's connection.
    void StartTransaction();
    // Both raise EDatabaseError when the transaction is not active or the database refuses. Either
    // way the transaction has ended when they return or raise: what a failed commit left is rolled
    // back, and when the database cannot roll it back the connection is closed, which does. A
    // Rollback right after a failed commit does nothing and raises nothing. A lost server has
    // ended the transaction already: Commit raises EConnectionLost, Rollback does nothing.
    // Before either, the rows of cursors still open in the transaction are read out; when that
    // fails, its error is raised and the transaction goes on.
    void Commit();
    void Rollback();

    // A cursor whose statement runs in this transaction, to read out before the transaction ends.
    void AddCursor(TRecordCursor &cursor);

    TStrings *Params() { return &params_; }

    TTransactionAction DefaultAction() const { return defaultAction_; }
    void SetDefaultAction(TTransactionAction action) { defaultAction_ = action; }
    // Ends an active transaction with its DefaultAction; raises as Commit and Rollback do.
    void EndWithDefaultAction();

    void Loaded() override;

private:
    friend class TIBDatabase;
    // The server went away with the transaction, which it rolls back.
    void EndWithLostConnection();
    // Raises EConnectionLost when the connection failed because its server no longer answers,
    // after ending the transaction and the database's connection.
    void RaiseIfConnectionLost(const QString &what, const QSqlDatabase &connection);
    void End(bool commit);
    void Detach();

    QPointer<TIBDatabase> database_;
    std::unique_ptr<TOpenCursors> cursors_;
    bool active_ = false;
    bool streamedActive_ = false;
    bool rolledBackByFailedCommit_ = false;
    bool endedByLostConnection_ = false;
    TTransactionAction defaultAction_ = taCommit;
    TStringList params_;
};

} // namespace zel
