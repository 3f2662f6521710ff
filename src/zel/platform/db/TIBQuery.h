#pragma once

#include <zel/platform/core/TStringList.h>
#include <zel/platform/db/TIBCustomDataSet.h>

namespace zel {

// A query of a Firebird or SQLite database: its SQL with ":name" parameters, opened as a dataset
// or run as a command. Changing the SQL closes the query and re-derives its parameters.
class TIBQuery : public TIBCustomDataSet
{
    Q_OBJECT
    Q_PROPERTY(zel::TIBDatabase *Database READ Database WRITE SetDatabase)
    Q_PROPERTY(zel::TIBTransaction *Transaction READ Transaction WRITE SetTransaction)
    Q_PROPERTY(zel::TStrings *SQL READ SQL)
    Q_PROPERTY(zel::TParams *Params READ Params)

public:
    Q_INVOKABLE explicit TIBQuery(zel::TComponent *AOwner);
    ~TIBQuery() override;

    TStrings *SQL();

    // Runs the SQL as a command; raises EDatabaseError when the database refuses it.
    void ExecSQL();
    // The rows that the last ExecSQL changed.
    int RowsAffected() const { return rowsAffected_; }

protected:
    QString StatementText() const override;
    void SetStatementText(const QString &text) override;

private:
    std::unique_ptr<TStringList> sql_;
    int rowsAffected_ = -1;
};

} // namespace zel
