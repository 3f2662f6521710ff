#pragma once

#include <zel/platform/core/Exceptions.h>

namespace zel {

// A failure of the database layer: a connection, a statement, a dataset operation.
class EDatabaseError : public Exception
{
public:
    using Exception::Exception;
};

// A filter text that cannot be read; Position is the 1-based character where reading stopped.
class EFilterError : public EDatabaseError
{
public:
    EFilterError(const QString &message, int position);
    int Position() const { return position_; }

private:
    int position_;
};

// The link to the server broke during a statement or a commit. The server ends the transaction
// that was running, so nothing that was not committed was written; the next transaction connects
// again.
class EConnectionLost : public EDatabaseError
{
public:
    EConnectionLost(const QString &what, const QString &reason);
};

// One changed record that the provider could not write. ErrorCode is the database's own code,
// 0 when the record was not found or matched more than one row.
class EReconcileError : public EDatabaseError
{
public:
    EReconcileError(const QString &message, int errorCode);
    int ErrorCode() const { return errorCode_; }

private:
    int errorCode_;
};

} // namespace zel
