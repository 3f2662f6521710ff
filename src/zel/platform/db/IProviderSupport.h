#pragma once

#include <zel/platform/db/TDataPacket.h>
#include <zel/platform/db/TRowCount.h>

#include <QString>
#include <QStringList>

class QSqlDatabase;

namespace zel {

class TParams;

// What a dataset offers to the provider that serves its records and writes changes back.
class IProviderSupport
{
public:
    // The client's command: a new statement for the dataset, and values for its parameters.
    virtual void PSSetCommandText(const QString &commandText) = 0;
    virtual void PSSetParams(const TParams &params) = 0;
    // Runs the statement as a command.
    virtual void PSExecute() = 0;
    // The field definitions, with the fields' current flags, and the records in the dataset's
    // order. With release the dataset gives its records away and must be closed afterwards.
    virtual TDataPacket PSGetRecords(bool release) = 0;
    // Runs the statement without opening the dataset and reads its first count rows; the packet's
    // Rest reads the others, in the dataset's transaction, which reads them out before it ends.
    virtual TDataPacket PSReadRecords(TRowCount count) = 0;
    // The table that the statement reads.
    virtual QString PSGetTableName() = 0;
    // The columns of the primary key of table, as the database names them.
    virtual QStringList PSGetKeyFields(const QString &table) = 0;
    // The connection on which the provider writes, inside the dataset's transaction.
    virtual QSqlDatabase PSConnection() = 0;
    virtual bool PSInTransaction() = 0;
    virtual void PSStartTransaction() = 0;
    virtual void PSEndTransaction(bool commit) = 0;
    // The value of the generator once increment is added (see TIBDatabase::Gen_Id).
    virtual qint64 PSGeneratorValue(const QString &generator, qint64 increment) = 0;

protected:
    ~IProviderSupport() = default;
};

} // namespace zel
