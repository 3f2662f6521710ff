#pragma once

#include <zel/platform/db/TField.h>

namespace zel {

// The base of the number fields: right-aligned, with formats of FormatFloat ("#,##0.00").
class TNumericField : public TField
{
    Q_OBJECT
    Q_CLASSINFO("default:Alignment", "taRightJustify")
    Q_PROPERTY(QString DisplayFormat READ DisplayFormat WRITE SetDisplayFormat)
    Q_CLASSINFO("default:DisplayFormat", "")
    Q_PROPERTY(QString EditFormat READ EditFormat WRITE SetEditFormat)
    Q_CLASSINFO("default:EditFormat", "")

public:
    QString DisplayFormat() const override { return displayFormat_; }
    void SetDisplayFormat(const QString &format) { displayFormat_ = format; }
    QString EditFormat() const override { return editFormat_; }
    void SetEditFormat(const QString &format) { editFormat_ = format; }
    // Whole numbers read from whole-number columns; the others from any number column.
    bool CanRead(TFieldType columnType) const override;

protected:
    TNumericField(TComponent *AOwner, TFieldType dataType);

private:
    QString displayFormat_;
    QString editFormat_;
};

} // namespace zel
