#include "TIBQuery.h"

#include "TIBDatabase.h"
#include "TIBTransaction.h"

#include <zel/platform/core/ClassRegistry.h>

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

    void Put(int index, const QString &value) override
    {
        TStringList::Put(index, value);
        query_->StatementChanged();
    }
    void Insert(int index, const QString &value) override
    {
        TStringList::Insert(index, value);
        query_->StatementChanged();
    }
    void Delete(int index) override
    {
        TStringList::Delete(index);
        query_->StatementChanged();
    }
    void Clear() override
    {
        TStringList::Clear();
        query_->StatementChanged();
    }

private:
    TIBQuery *query_;
};

TIBQuery::TIBQuery(TComponent *AOwner)
    : TIBCustomDataSet(AOwner)
    , sql_(std::make_unique<TSQLLines>(this))
{}

TIBQuery::~TIBQuery() = default;

TStrings *TIBQuery::SQL()
{
    return sql_.get();
}

void TIBQuery::ExecSQL()
{
    rowsAffected_ = ExecuteStatement();
}

QString TIBQuery::StatementText() const
{
    return sql_->Text();
}

void TIBQuery::SetStatementText(const QString &text)
{
    sql_->SetText(text);
}

} // namespace zel

#include "moc_TIBQuery.cpp"
