#pragma once

#include <zel/platform/db/private/FirebirdValues.h>

#include <QSqlError>
#include <QSqlRecord>
#include <QSqlResult>
#include <QVariantList>
#include <memory>
#include <optional>
#include <vector>

namespace zel {

class TFirebirdDriver;

// A statement of TFirebirdDriver. It runs in the transaction begun on the driver, or else in one
// of its own that commits once a statement that writes has run and once a query is done with.
class TFirebirdResult : public QSqlResult
{
public:
    explicit TFirebirdResult(TFirebirdDriver *driver);
    ~TFirebirdResult() override;

    QVariant handle() const override;
    // True while the rows of a SELECT wait to be fetched, none fetched yet.
    bool CursorUnread() const { return cursorOpen_ && at() == QSql::BeforeFirstRow; }

protected:
    bool reset(const QString &query) override;
    bool savePrepare(const QString &query) override;
    bool prepare(const QString &query) override;
    bool exec() override;
    QVariant data(int column) override;
    bool isNull(int column) override;
    bool fetch(int row) override;
    bool fetchNext() override;
    bool fetchFirst() override;
    bool fetchLast() override;
    int size() override;
    int numRowsAffected() override;
    QSqlRecord record() const override;
    void detachFromResultSet() override;

private:
    isc_tr_handle *Transaction();
    bool Fail(const QString &what, const ISC_STATUS *status);
    // A statement the engine refused: freed, its reason kept for the exec that follows.
    bool RefusePrepare(const QString &what, const ISC_STATUS *status);
    void CloseCursor();
    void EndOwnTransaction(bool commit);
    void Free();
    bool BindParameters(ISC_STATUS *status);
    // Fetches the next row into the buffers; false at the end or on an error.
    bool FetchRow();
    QVariant ColumnValue(int column);
    QVariantList RowValues();

    TFirebirdDriver *driver_;
    isc_stmt_handle statement_ = 0;
    isc_tr_handle ownTransaction_ = 0;
    int statementType_ = 0;
    bool cursorOpen_ = false;
    // The single row an EXECUTE PROCEDURE or a RETURNING clause gives, not yet read.
    bool pendingRow_ = false;
    FirebirdValues::TSqlda columns_;
    std::unique_ptr<FirebirdValues::TBuffers> buffers_;
    FirebirdValues::TSqlda parameters_;
    std::vector<XSQLVAR> describedParameters_;
    std::vector<std::vector<char>> parameterStorage_;
    // The rows read so far when the result scrolls.
    std::vector<QVariantList> rows_;
    // Why the last prepare failed: Qt clears the error before the exec that follows.
    QSqlError prepareError_;
    mutable std::optional<QSqlRecord> record_;
};

} // namespace zel
