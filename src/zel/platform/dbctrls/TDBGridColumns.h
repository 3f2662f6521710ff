#pragma once

#include <zel/platform/dbctrls/TDBGridColumn.h>

#include <zel/platform/core/TCollection.h>

#include <functional>

namespace zel {

// The columns of a data grid. Without any, the grid shows every field of its dataset.
class TDBGridColumns : public TCollection
{
    Q_OBJECT

public:
    explicit TDBGridColumns(QObject *parent = nullptr);

    TDBGridColumn *Items(int index) const;
    TDBGridColumn *Add();

    // Tells the grid that a column changed.
    void Changed();
    std::function<void()> OnChange;
};

} // namespace zel
