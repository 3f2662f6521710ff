#pragma once

#include "support/ItemsDatabaseTest.h"

#include <zel/platform/db/TIBTransaction.h>

#include <zel/platform/db/TClientDataSet.h>
#include <zel/platform/db/TDataSource.h>
#include <zel/platform/dbctrls/TDBEdit.h>
#include <zel/platform/dbctrls/TDBGrid.h>
#include <zel/platform/dbctrls/TDBNavigator.h>
#include <zel/platform/dbctrls/TDBText.h>
#include <zel/platform/ui/TForm.h>

#include <QModelIndex>

namespace zel::test {

// The ITEMS table and a shown form whose data controls show it through a client dataset:
//   ID  NAME   AMOUNT  DUE
//   1   Alpha  10.5    2024-01-15
//   2   Beta   NULL    NULL
//   3   Gamma  30      2024-03-01
//   4   delta  40.25   2024-04-30
//   5   NULL   50      2024-05-31
// The grid has no columns of its own: it shows the four fields in that order.
class DataControlsFixture : public ItemsDatabaseTest
{
protected:
    void SetUp() override;
    void TearDown() override;
    void CreateTables() override;

    QModelIndex Cell(int row, int column) const;
    QString CellText(int row, int column) const;
    // Types text into the grid's current cell and presses Enter, as the user does.
    void TypeInGrid(const QString &text);
    // Clicks a cell of the grid, as the user does.
    void ClickCell(int row, int column);

    std::unique_ptr<TForm> form_;
    TClientDataSet *items_ = nullptr;
    TDataSource *source_ = nullptr;
    TDBGrid *grid_ = nullptr;
    TDBNavigator *navigator_ = nullptr;
    TDBEdit *edit_ = nullptr;
    TDBText *text_ = nullptr;
};

} // namespace zel::test
