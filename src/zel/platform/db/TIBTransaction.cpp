#include "TIBTransaction.h"

#include "DBExceptions.h"
#include "TIBDatabase.h"

#include <zel/platform/core/ClassRegistry.h>

#include <QSqlError>

namespace zel {

namespace {

[[maybe_unused]] const bool registered = (RegisterClass<TIBTransaction>(), true);

} // namespace

TIBTransaction::TIBTransaction(TComponent *AOwner)
    : TComponent(AOwner)
{}

TIBTransaction::~TIBTransaction()
{
    if (active_) {
        try {
            End(false);
        } catch (const EDatabaseError &) {
            // The connection rolls back what it never committed when it closes.
        }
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
    if (!connection.transaction())
        throw EDatabaseError(QStringLiteral("Cannot start the transaction: ") +
                             connection.lastError().text().trimmed());
    active_ = true;
    database_->activeTransaction_ = this;
}

void TIBTransaction::Commit()
{
    End(true);
}

void TIBTransaction::Rollback()
{
    End(false);
}

void TIBTransaction::End(bool commit)
{
    if (!active_)
        throw EDatabaseError(QStringLiteral("The transaction is not active"));
    if (database_ == nullptr || !database_->Connected()) {
        active_ = false;
        return;
    }
    QSqlDatabase connection = database_->Connection();
    if (!(commit ? connection.commit() : connection.rollback()))
        throw EDatabaseError((commit ? QStringLiteral("Cannot commit the transaction: ")
                                     : QStringLiteral("Cannot roll back the transaction: ")) +
                             connection.lastError().text().trimmed());
    active_ = false;
    database_->activeTransaction_ = nullptr;
}

} // namespace zel

#include "moc_TIBTransaction.cpp"
