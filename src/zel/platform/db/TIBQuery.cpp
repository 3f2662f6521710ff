/*
 * Runs a query whose SQL lives in a string list that reports its own edits. An edit through SQL()
 * or SetStatementText ends in StatementChanged, and the dataset base reads the text back through
 * StatementText when it needs the statement.
 */
#include <zel/platform/db/TIBQuery.h>

#include <zel/platform/db/TIBDatabase.h>
#include <zel/platform/db/TIBTransaction.h>

#include <zel/platform/core/ClassRegistry.h>

#include <QScopedValueRollback>

namespace zel {

namespace {

[[maybe_unused]] const bool registered = (RegisterClass<TIBQuery>(), true);

} // namespace

// The SQL lines, telling the query of every change.
class TIBQuery::TSQLLines : public TStringList
{
public:
    explicit TSQLLines(TIBQuery *query)
        : query_(query)
    {}

    // Replaces every line and tells the query once, not once per line: providers set the
    // statement at every open and execute.
    void Replace(const QString &text)
    {
        {
            // Overrides that SetText reaches stay silent while quiet_ is set. The inner scope
            // restores the flag before the query is told, and also when SetText throws.
            const QScopedValueRollback<bool> quiet(quiet_, true);
            SetText(text);
        }
        query_->StatementChanged();
    }

    void Put(int index, const QString &value) override
    {
        // The lines change first, so the query finds the new text when it is told.
        TStringList::Put(index, value);
        Changed();
    }
    void Insert(int index, const QString &value) override
    {
        TStringList::Insert(index, value);
        Changed();
    }
    void Delete(int index) override
    {
        TStringList::Delete(index);
        Changed();
    }
    void Clear() override
    {
        TStringList::Clear();
        Changed();
    }

private:
    void Changed()
    {
        if (!quiet_)
            query_->StatementChanged();
    }

    TIBQuery *query_;
    bool quiet_ = false;
};

TIBQuery::TIBQuery(TComponent *AOwner)
    : TIBCustomDataSet(AOwner)
    , sql_(std::make_unique<TSQLLines>(this))
{}

// Defined here because the unique_ptr needs the complete TSQLLines to delete it.
TIBQuery::~TIBQuery() = default;

TStrings *TIBQuery::SQL()
{
    return sql_.get();
}

void TIBQuery::ExecSQL()
{
    // When the statement raises, the count of the previous run stays, or -1 before the first.
    rowsAffected_ = ExecuteStatement();
}

QString TIBQuery::StatementText() const
{
    return sql_->Text();
}

void TIBQuery::SetStatementText(const QString &text)
{
    sql_->Replace(text);
}

} // namespace zel

#include "moc_TIBQuery.cpp"
