#include "ZELClientDataSet.h"

#include <zel/platform/core/ClassRegistry.h>
#include <zel/platform/db/TDataSetProvider.h>
#include <zel/platform/db/TField.h>
#include <zel/platform/db/TIBCustomDataSet.h>
#include <zel/platform/db/TIBTransaction.h>
#include <zel/platform/db/TReconcileErrorForm.h>

namespace zel {

namespace {

[[maybe_unused]] const bool registered = (RegisterClass<TZELClientDataSet>(), true);

void MarkIdAsKey(TDataSet *dataSet)
{
    if (dataSet == nullptr)
        return;
    if (TField *id = dataSet->FindField(QStringLiteral("ID")))
        id->SetProviderFlags(pfInKey);
}

} // namespace

TZELClientDataSet::TZELClientDataSet(TComponent *AOwner)
    : TClientDataSet(AOwner)
{
    if (!OnReconcileError())
        SetOnReconcileError([this](TCustomClientDataSet *DataSet, EReconcileError &E,
                                   TUpdateKind UpdateKind, TReconcileAction &Action) {
            ReconcileErrorHandler(DataSet, E, UpdateKind, Action);
        });
}

TZELClientDataSet::~TZELClientDataSet() = default;

void TZELClientDataSet::SetActive(bool value)
{
    if (value && dataSetProvider_ != nullptr)
        SetProvider(dataSetProvider_);
    TClientDataSet::SetActive(value);
}

void TZELClientDataSet::Execute()
{
    if (dataSetProvider_ != nullptr)
        SetProvider(dataSetProvider_);
    TClientDataSet::Execute();
}

void TZELClientDataSet::BeforeAction()
{
    if (sourceIBDataSet_ == nullptr)
        return;
    TIBTransaction *transaction = sourceIBDataSet_->Transaction();
    if (transaction == nullptr)
        throw EDatabaseError(QStringLiteral("%1: the source dataset %2 has no transaction")
                                 .arg(Name(), sourceIBDataSet_->Name()));
    if (commitEachAction_ && transaction->Active())
        transaction->Commit();
    if (!transaction->Active())
        transaction->StartTransaction();
}

void TZELClientDataSet::AfterAction()
{
    if (sourceIBDataSet_ != nullptr && commitEachAction_)
        sourceIBDataSet_->Transaction()->Commit();
}

void TZELClientDataSet::ExecuteSQL(const QString &SQL)
{
    BeforeAction();
    ResetView();
    SetCommandText(SQL);
    Execute();
    AfterAction();
}

void TZELClientDataSet::OpenSQL(const QString &SQL)
{
    BeforeAction();
    ResetView();
    SetCommandText(SQL);
    SetActive(true);
    AfterAction();
}

QVariant TZELClientDataSet::GetSQLValue(const QString &SQL)
{
    OpenSQL(SQL);
    if (RecordCount() > 0)
        return Fields()[0]->Value();
    return {};
}

void TZELClientDataSet::ResetView()
{
    SetActive(false);
    SetFilter(QString());
    SetFiltered(false);
    IndexDefs()->Clear();
    SetIndexName(QString());
}

void TZELClientDataSet::SetText(const QString &Text)
{
    SetActive(false);
    SetCommandText(Text);
}

QString TZELClientDataSet::GetText() const
{
    return CommandText();
}

TZELClientDataSet *TZELClientDataSet::GetDataSet()
{
    return this;
}

TDataSetProvider *TZELClientDataSet::DataSetProvider() const
{
    return dataSetProvider_;
}

void TZELClientDataSet::SetDataSetProvider(TDataSetProvider *provider)
{
    dataSetProvider_ = provider;
}

TDataSet *TZELClientDataSet::SourceDataSet() const
{
    return sourceDataSet_;
}

void TZELClientDataSet::SetSourceDataSet(TDataSet *dataSet)
{
    sourceDataSet_ = dataSet;
}

TIBCustomDataSet *TZELClientDataSet::SourceIBDataSet() const
{
    return sourceIBDataSet_;
}

void TZELClientDataSet::SetSourceIBDataSet(TIBCustomDataSet *dataSet)
{
    sourceIBDataSet_ = dataSet;
}

void TZELClientDataSet::SetIdKeyOnly(bool value)
{
    idKeyOnly_ = value;
    if (!value)
        return;
    if (dataSetProvider_ != nullptr)
        dataSetProvider_->SetUpdateMode(upWhereKeyOnly);
    TDataSet *hooked = sourceIBDataSet_.data();
    if (hooked == nullptr)
        hooked = sourceDataSet_;
    if (hooked == nullptr)
        return;
    // The hook may outlive this dataset; then it does nothing.
    hooked->SetAfterOpen([self = QPointer<TZELClientDataSet>(this)](TDataSet *DataSet) {
        if (self != nullptr)
            self->SourceAfterOpen(DataSet);
    });
}

void TZELClientDataSet::SourceAfterOpen(TDataSet *)
{
    MarkIdAsKey(sourceIBDataSet_);
    MarkIdAsKey(sourceDataSet_);
}

void TZELClientDataSet::ReconcileErrorHandler(TCustomClientDataSet *DataSet, EReconcileError &E,
                                              TUpdateKind UpdateKind, TReconcileAction &Action)
{
    lastReconcileError_ = E.Message();
    if (defaultReconcileError_)
        Action = HandleReconcileError(DataSet, UpdateKind, E);
}

} // namespace zel
