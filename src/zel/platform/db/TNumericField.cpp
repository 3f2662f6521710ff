/*
 * Right-aligns number fields and decides which column types they can read.
 */
#include <zel/platform/db/TNumericField.h>

#include <zel/platform/db/FieldValue.h>

namespace zel {

TNumericField::TNumericField(TComponent *AOwner, TFieldType dataType)
    : TField(AOwner, dataType)
{
    SetAlignment(DB::taRightJustify);
}

bool TNumericField::CanRead(TFieldType columnType) const
{
    const TFieldType column = BaseFieldType(columnType);
    if (column == ftInteger || column == ftLargeint)
        return true;
    // A ftFloat column needs a ftFloat field: a whole-number field would lose the fractions.
    return column == ftFloat && BaseFieldType(DataType()) == ftFloat;
}

} // namespace zel
