#pragma once

#include <zel/platform/core/TCollection.h>
#include <zel/platform/db/TIndexDef.h>

namespace zel {

// The index definitions of a client dataset.
class TIndexDefs : public TCollection
{
    Q_OBJECT

public:
    explicit TIndexDefs(QObject *parent = nullptr);

    TIndexDef *Items(int index) const;
    TIndexDef *AddIndexDef();
    void Add(const QString &name, const QString &fields, TIndexOptions options = {});
    // Null when there is none of that name (letter case ignored).
    TIndexDef *Find(const QString &name) const;
};

} // namespace zel
