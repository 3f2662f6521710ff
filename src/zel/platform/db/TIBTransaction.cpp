#include <zel/platform/db/TIBTransaction.h>

#include <zel/platform/db/DBExceptions.h>
#include <zel/platform/db/TIBDatabase.h>
#include <zel/platform/db/private/TRecordCursor.h>
#include <zel/platform/db/private/TransactionParams.h>
#include <zel/platform/db/private/engines/TEngine.h>

#include <zel/platform/core/ClassRegistry.h>

#include <QSqlDatabase>
#include <QSqlError>
#include <exception>

namespace zel {

namespace {

[[maybe_unused]] const bool registered = (RegisterClass<TIBTransaction>(), true);

} // namespace

TIBTransaction::TIBTransaction(TComponent *AOwner)
    : TComponent(AOwner)
    , cursors_(std::make_unique<TOpenCursors>())
{}

TIBTransaction::~TIBTransaction()
{
    if (!active_)
        return;
    try {
        EndWithDefaultAction();
    } catch (const std::exception &) {
        // Nobody is left to tell; ending has already rolled back what it could not commit.
    }
}

TIBDatabase *TIBTransaction::DefaultDatabase() const
{
    return database_;
}

void TIBTransaction::SetDefaultDatabase(TIBDatabase *database)
{
    if (active_)
        throw EDatabaseError(QStringLiteral("Cannot change the database of an active transaction"));
    database_ = database;
}

void TIBTransaction::SetActive(bool value)
{
    if (ComponentState() & csLoading) {
        streamedActive_ = value;
        return;
    }
    if (value == active_)
        return;
    if (value)
        StartTransaction();
    else
        Commit();
}

void TIBTransaction::Loaded()
{
    TComponent::Loaded();
    if (streamedActive_)
        SetActive(true);
}

void TIBTransaction::StartTransaction()
{
    if (active_)
        throw EDatabaseError(QStringLiteral("The transaction is already active"));
    if (database_ == nullptr)
        throw EDatabaseError(QStringLiteral("The transaction has no database"));
    if (database_->activeTransaction_ != nullptr)
        throw EDatabaseError(QStringLiteral("Another transaction is active on the database %1")
                                 .arg(database_->DatabaseName()));
    database_->Open();
    QSqlDatabase connection = database_->Connection();
    const TTransactionParams params = TTransactionParams::Parse(params_.ToStringList());
    const auto useParameters = [&params](const QSqlDatabase &connection) {
        TEngine::Of(connection).SetTransactionParams(connection, params);
    };
    useParameters(connection);
    if (!connection.transaction()) {
        // A server that went away while the connection was idle: nothing was under way, so a
        // new connection takes the old one's place at once.
        if (TEngine::Of(connection).LinkFailure(connection.driver()).isEmpty())
            throw EDatabaseError(QStringLiteral("Cannot start the transaction: ") +
                                 connection.lastError().text().trimmed());
        connection = QSqlDatabase();
        database_->ConnectionLost();
        database_->Open();
        connection = database_->Connection();
        useParameters(connection);
        if (!connection.transaction()) {
            RaiseIfConnectionLost(QStringLiteral("Cannot start the transaction"), connection);
            throw EDatabaseError(QStringLiteral("Cannot start the transaction: ") +
                                 connection.lastError().text().trimmed());
        }
    }
    active_ = true;
    rolledBackByFailedCommit_ = false;
    endedByLostConnection_ = false;
    database_->activeTransaction_ = this;
}

void TIBTransaction::Commit()
{
    if (!active_ && endedByLostConnection_)
        throw EConnectionLost(QStringLiteral("Cannot commit the transaction"),
                              QStringLiteral("the transaction ended with it"));
    End(true);
}

void TIBTransaction::Rollback()
{
    // The usual answer to a failed commit is a rollback; that commit has rolled back already, and
    // an error here would only hide the one that caused it.
    if (!active_ && (rolledBackByFailedCommit_ || endedByLostConnection_)) {
        rolledBackByFailedCommit_ = false;
        endedByLostConnection_ = false;
        return;
    }
    End(false);
}

void TIBTransaction::EndWithDefaultAction()
{
    End(defaultAction_ == taCommit || defaultAction_ == taCommitRetaining);
}

void TIBTransaction::EndWithLostConnection()
{
    Detach();
    endedByLostConnection_ = true;
}

void TIBTransaction::RaiseIfConnectionLost(const QString &what, const QSqlDatabase &connection)
{
    if (TEngine::Of(connection).LinkFailure(connection.driver()).isEmpty())
        return;
    const QString reason = connection.lastError().text().trimmed();
    if (database_ != nullptr)
        database_->ConnectionLost();
    throw EConnectionLost(what, reason);
}

void TIBTransaction::Detach()
{
    active_ = false;
    cursors_->Clear();
    if (database_ != nullptr && database_->activeTransaction_ == this)
        database_->activeTransaction_ = nullptr;
}

void TIBTransaction::AddCursor(TRecordCursor &cursor)
{
    cursors_->Add(cursor);
}

void TIBTransaction::End(bool commit)
{
    if (!active_)
        throw EDatabaseError(QStringLiteral("The transaction is not active"));
    if (database_ == nullptr || !database_->Connected()) {
        Detach();
        return;
    }
    // One at a time: a cursor that fails leaves the others to read out at the next attempt.
    cursors_->InterruptAll();
    QSqlDatabase connection = database_->Connection();
    if (commit ? connection.commit() : connection.rollback()) {
        Detach();
        return;
    }
    if (commit) {
        RaiseIfConnectionLost(QStringLiteral("Cannot commit the transaction"), connection);
    } else if (!TEngine::Of(connection).LinkFailure(connection.driver()).isEmpty()) {
        // The server rolls back what a lost connection left.
        database_->ConnectionLost();
        endedByLostConnection_ = false;
        return;
    }
    const QString reason = connection.lastError().text().trimmed();
    // Left half-ended, the transaction would refuse every later statement of the session. A
    // driver may also forget a transaction whose commit failed while the engine still holds it
    // with its locks; only ending the connection releases it then.
    const bool undone = commit && connection.rollback();
    Detach();
    rolledBackByFailedCommit_ = commit;
    if (!undone)
        database_->ReplaceConnection();
    throw EDatabaseError(commit ? QStringLiteral("Cannot commit the transaction; its changes were "
                                                 "rolled back: ") +
                                      reason
                                : QStringLiteral("Cannot roll back the transaction; the connection "
                                                 "was ended, which rolled it back: ") +
                                      reason);
}

} // namespace zel

#include "moc_TIBTransaction.cpp"
