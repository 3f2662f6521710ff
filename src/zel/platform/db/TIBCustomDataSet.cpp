/*
 * Runs a dataset's statement on its database within its transaction, for ordinary opening and for
 * a provider. Every run goes through PrepareConnection, which connects and starts the transaction,
 * and through Guarded, which reports a lost server. InternalOpen normally reads all rows and drops
 * the cursor; PSReadRecords lowers readLimit_ for one opening and hands the unfinished cursor on
 * with the packet.
 */
#include <zel/platform/db/TIBCustomDataSet.h>

#include <zel/platform/db/DBExceptions.h>
#include <zel/platform/db/TIBDatabase.h>
#include <zel/platform/db/TIBTransaction.h>
#include <zel/platform/db/private/PrimaryKeys.h>
#include <zel/platform/db/private/SQLStatements.h>
#include <zel/platform/db/private/SQLText.h>
#include <zel/platform/db/private/TRecordCursor.h>

namespace zel {

TIBCustomDataSet::TIBCustomDataSet(TComponent *AOwner)
    : TDataSet(AOwner)
{}

TIBCustomDataSet::~TIBCustomDataSet() = default;

TIBDatabase *TIBCustomDataSet::Database() const
{
    return database_;
}

TIBTransaction *TIBCustomDataSet::Transaction() const
{
    return transaction_;
}

void TIBCustomDataSet::SetDatabase(TIBDatabase *database)
{
    if (database == database_)
        return;
    // Closed before the switch, since the open records and any cursor came from the old database.
    if (Active())
        Close();
    database_ = database;
    if (database != nullptr && transaction_ == nullptr)
        transaction_ = database->DefaultTransaction();
}

void TIBCustomDataSet::SetTransaction(TIBTransaction *transaction)
{
    if (transaction == transaction_)
        return;
    if (Active())
        Close();
    transaction_ = transaction;
}

void TIBCustomDataSet::StatementChanged()
{
    if (Active())
        Close();
    params_.UpdateFromSQL(StatementText());
}

QSqlDatabase TIBCustomDataSet::PrepareConnection()
{
    if (database_ == nullptr)
        DatabaseError(QStringLiteral("No database is assigned"));
    if (transaction_ == nullptr)
        DatabaseError(QStringLiteral("No transaction is assigned"));
    database_->Open();
    // A transaction already active is joined, not restarted, so several statements can share it.
    if (!transaction_->Active())
        transaction_->StartTransaction();
    return database_->Connection();
}

template <typename TStatement> auto TIBCustomDataSet::Guarded(const TStatement &statement)
{
    try {
        return statement();
    } catch (const EConnectionLost &) {
        // The database is told first, then the same exception goes on, so the caller still sees
        // the statement fail.
        if (database_ != nullptr)
            database_->ConnectionLost();
        throw;
    }
}

void TIBCustomDataSet::InternalOpen()
{
    if (StatementText().trimmed().isEmpty())
        DatabaseError(QStringLiteral("No SQL statement is set"));
    TRecordCursorPtr cursor =
        Guarded([this] { return OpenRecords(PrepareConnection(), StatementText(), params_); });
    // Captures a guarded pointer to the database and not this dataset, because the cursor may
    // outlive the dataset's opening once PSReadRecords gives it away.
    cursor->OnConnectionLost = [database = database_] {
        if (database != nullptr)
            database->ConnectionLost();
    };
    TRecordStore records(cursor->FieldDefs());
    cursor->Read(records, readLimit_);
    SetData(cursor->FieldDefs(), std::move(records));
    if (cursor->AtEnd())
        return;
    // Set only after SetData, as reading the remaining rows adds them to the dataset's records.
    cursor->OnInterrupt = [this] { ReadAllRows(); };
    transaction_->AddCursor(*cursor);
    cursor_ = std::move(cursor);
}

void TIBCustomDataSet::InternalClose()
{
    cursor_.reset();
}

bool TIBCustomDataSet::RowsPending() const
{
    return cursor_ != nullptr && !cursor_->AtEnd();
}

qsizetype TIBCustomDataSet::ReadPendingRows(TRowCount count)
{
    // Rows are pending only while a provider opens the dataset, and it reads them all.
    return cursor_->Read(Records(), count.InPacketsOf(TRowCount::All()));
}

int TIBCustomDataSet::ExecuteStatement()
{
    if (StatementText().trimmed().isEmpty())
        DatabaseError(QStringLiteral("No SQL statement is set"));
    return Guarded(
        [this] { return ExecuteCommand(PrepareConnection(), StatementText(), params_); });
}

void TIBCustomDataSet::PSSetCommandText(const QString &commandText)
{
    // An empty text keeps the present statement.
    if (!commandText.isEmpty())
        SetStatementText(commandText);
}

void TIBCustomDataSet::PSSetParams(const TParams &params)
{
    params_.AssignValues(params);
}

void TIBCustomDataSet::PSExecute()
{
    ExecuteStatement();
}

TDataPacket TIBCustomDataSet::PSGetRecords(bool release)
{
    TDataPacket packet;
    packet.FieldDefs = CurrentFieldDefs();
    // Moving spares a copy but empties the dataset's records, so it suits a caller that closes
    // next, as PSReadRecords does.
    if (release && ShowsAllRowsInOrder()) {
        packet.Records = std::move(Records());
    } else if (ShowsAllRowsInOrder()) {
        packet.Records = Records();
    } else {
        // Some rows are hidden or reordered, so the visible ones are copied singly, in the order
        // shown.
        packet.Records = TRecordStore(packet.FieldDefs);
        for (qsizetype row : VisibleRows())
            packet.Records.AppendCopy(Records(), row);
    }
    return packet;
}

TDataPacket TIBCustomDataSet::PSReadRecords(TRowCount count)
{
    // Opened as usual, so that its events run, but with only the first rows read.
    readLimit_ = count;
    try {
        Open();
    } catch (...) {
        // The limit is restored on failure as well, or the next ordinary Open would stop early.
        readLimit_ = TRowCount::All();
        throw;
    }
    readLimit_ = TRowCount::All();
    TDataPacket packet = PSGetRecords(true);
    if (RowsPending()) {
        // The callback refers to this dataset, so it is cleared before the cursor leaves. Both
        // steps must precede Close, which would destroy a cursor still held here.
        cursor_->OnInterrupt = nullptr;
        packet.Rest = std::move(cursor_);
    }
    Close();
    return packet;
}

QString TIBCustomDataSet::PSGetTableName()
{
    return TableNameFromSQL(StatementText());
}

QStringList TIBCustomDataSet::PSGetKeyFields(const QString &table)
{
    return TPrimaryKeys::Of(PSConnection(), table);
}

QSqlDatabase TIBCustomDataSet::PSConnection()
{
    return PrepareConnection();
}

bool TIBCustomDataSet::PSInTransaction()
{
    return transaction_ != nullptr && transaction_->Active();
}

void TIBCustomDataSet::PSStartTransaction()
{
    // Called for its side effect: it starts the transaction unless one is active.
    PrepareConnection();
}

void TIBCustomDataSet::PSEndTransaction(bool commit)
{
    if (commit)
        transaction_->Commit();
    else
        transaction_->Rollback();
}

qint64 TIBCustomDataSet::PSGeneratorValue(const QString &generator, qint64 increment)
{
    // Only the database is needed here; the dataset's own transaction is neither required nor
    // started.
    if (database_ == nullptr)
        DatabaseError(QStringLiteral("No database is assigned"));
    return database_->Gen_Id(generator, increment);
}

} // namespace zel
