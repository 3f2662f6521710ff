/*
 * Publishes the properties of TCustomClientDataSet to Qt's meta-object system, so that code
 * working by property name can read and set them. Aggregates, Params and IndexDefs have no setter,
 * so their contents are changed through the pointer that is read.
 */
#pragma once

#include <zel/platform/db/TCustomClientDataSet.h>
#include <zel/platform/db/TDataSource.h>

namespace zel {

// The client dataset with its published properties. A fresh one stores only its (empty)
// Aggregates and Params.
class TClientDataSet : public TCustomClientDataSet
{
    Q_OBJECT
    Q_PROPERTY(zel::TAggregates *Aggregates READ Aggregates)
    Q_PROPERTY(zel::TParams *Params READ Params)
    Q_PROPERTY(QString CommandText READ CommandText WRITE SetCommandText)
    Q_PROPERTY(zel::TIndexDefs *IndexDefs READ IndexDefs)
    Q_CLASSINFO("stored:IndexDefs", "IndexDefsStored")
    Q_PROPERTY(QString IndexFieldNames READ IndexFieldNames WRITE SetIndexFieldNames)
    Q_PROPERTY(QString IndexName READ IndexName WRITE SetIndexName)
    Q_PROPERTY(QString MasterFields READ MasterFields WRITE SetMasterFields)
    Q_PROPERTY(zel::TDataSource *MasterSource READ MasterSource WRITE SetMasterSource)
    Q_PROPERTY(QString ProviderName READ ProviderName WRITE SetProviderName)
    Q_PROPERTY(zel::TGeneratorField *GeneratorField READ GeneratorField WRITE SetGeneratorField)

public:
    Q_INVOKABLE explicit TClientDataSet(zel::TComponent *AOwner);

    // Must stay invokable under this name, because the stored:IndexDefs class info refers to it as
    // text.
    Q_INVOKABLE bool IndexDefsStored() const;
};

} // namespace zel
