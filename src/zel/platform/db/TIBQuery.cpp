#include <zel/platform/db/TIBQuery.h>

#include <zel/platform/db/TIBDatabase.h>
#include <zel/platform/db/TIBTransaction.h>

#include <zel/platform/core/ClassRegistry.h>

namespace zel {

namespace {

[[maybe_unused]] const bool registered = (RegisterClass<TIBQuery>(), true);

} // namespace

TIBQuery::TIBQuery(TComponent *AOwner)
    : TIBCustomDataSet(AOwner)
    , sql_(std::make_unique<TStringList>())
{
    sql_->OnChange = [this] { StatementChanged(); };
}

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
    // Once, not once per line: providers set the statement at every open and execute.
    sql_->BeginUpdate();
    sql_->SetText(text);
    sql_->EndUpdate();
}

} // namespace zel

#include "moc_TIBQuery.cpp"
