#pragma once

#include <zel/platform/core/TCollection.h>
#include <zel/platform/db/TParam.h>

namespace zel {

// The parameters of a command, found by name whatever the letter case.
class TParams : public TCollection
{
    Q_OBJECT

public:
    explicit TParams(QObject *parent = nullptr);

    TParam *Items(int index) const;
    TParam *AddParam(const QString &name);
    // Null when there is none of that name.
    TParam *FindParam(const QString &name) const;
    // Raises EDatabaseError when there is none of that name.
    TParam *ParamByName(const QString &name) const;

    // Makes the list the parameters of sql, in order; a parameter already there keeps its type
    // and value.
    void UpdateFromSQL(const QString &sql);
    // Copies the values of the parameters of the same names in source.
    void AssignValues(const TParams &source);
};

} // namespace zel
