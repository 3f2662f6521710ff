#pragma once

#include <zel/platform/db/IProviderSupport.h>
#include <zel/platform/db/TDataSet.h>
#include <zel/platform/db/TParams.h>

#include <QPointer>
#include <memory>

namespace zel {

class TIBDatabase;
class TIBTransaction;

// A dataset that reads the records of a SELECT through its database, inside its transaction:
// opening connects the database and starts the transaction when needed, and the transaction
// stays active afterwards. Its records are read whole and cannot be edited here; a provider
// writes changes back.
class TIBCustomDataSet : public TDataSet, public IProviderSupport
{
    Q_OBJECT

public:
    explicit TIBCustomDataSet(TComponent *AOwner);
    ~TIBCustomDataSet() override;

    TIBDatabase *Database() const;
    // Also takes the database's default transaction when the dataset has none.
    void SetDatabase(TIBDatabase *database);
    TIBTransaction *Transaction() const;
    void SetTransaction(TIBTransaction *transaction);

    // The parameters of the statement, with their values.
    TParams *Params() { return &params_; }

    bool CanModify() const override { return false; }

    void PSSetCommandText(const QString &commandText) override;
    void PSSetParams(const TParams &params) override;
    void PSExecute() override;
    TDataPacket PSGetRecords(bool release) override;
    TDataPacket PSReadRecords(TRowCount count) override;
    QString PSGetTableName() override;
    QStringList PSGetKeyFields(const QString &table) override;
    QSqlDatabase PSConnection() override;
    bool PSInTransaction() override;
    void PSStartTransaction() override;
    void PSEndTransaction(bool commit) override;
    qint64 PSGeneratorValue(const QString &generator, qint64 increment) override;

protected:
    virtual QString StatementText() const = 0;
    virtual void SetStatementText(const QString &text) = 0;
    // Re-derives the parameters after the statement changed; keeps values of the same names.
    void StatementChanged();

    void InternalOpen() override;
    void InternalClose() override;
    bool RowsPending() const override;
    qsizetype ReadPendingRows(TRowCount count) override;
    // Runs the statement as a command; returns the rows it affected.
    int ExecuteStatement();

private:
    // Connects the database and starts the transaction when needed; returns the connection.
    QSqlDatabase PrepareConnection();
    // Runs a statement; a lost server ends the database's connection and its transaction.
    template <typename TStatement> auto Guarded(const TStatement &statement);

    QPointer<TIBDatabase> database_;
    QPointer<TIBTransaction> transaction_;
    TParams params_;
    // The rows still to read, while a provider reads only the first readLimit_ of them.
    TRecordCursorPtr cursor_;
    TRowCount readLimit_ = TRowCount::All();
};

} // namespace zel
