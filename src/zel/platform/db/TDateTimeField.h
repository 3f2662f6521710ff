/*
 * Holds the two text patterns of a date and time field and hands the field type to TField. The
 * protected constructor lets a derived class give its own type, as TDateField does with ftDate,
 * while keeping the patterns and CanRead.
 */
#pragma once

#include <zel/platform/db/TField.h>

namespace zel {

// A date and time of day.
class TDateTimeField : public TField
{
    Q_OBJECT
    Q_PROPERTY(QString DisplayFormat READ DisplayFormat WRITE SetDisplayFormat)
    Q_CLASSINFO("default:DisplayFormat", "")
    Q_PROPERTY(QString EditFormat READ EditFormat WRITE SetEditFormat)
    Q_CLASSINFO("default:EditFormat", "")

public:
    Q_INVOKABLE explicit TDateTimeField(zel::TComponent *AOwner)
        : TDateTimeField(AOwner, ftDateTime)
    {}

    // Patterns of FormatDateTime ("dd/mm/yyyy hh:nn").
    QString DisplayFormat() const override { return displayFormat_; }
    void SetDisplayFormat(const QString &format) { displayFormat_ = format; }
    QString EditFormat() const override { return editFormat_; }
    void SetEditFormat(const QString &format) { editFormat_ = format; }
    // Besides what TField accepts, takes a date column when the field's own base type is
    // ftDateTime.
    bool CanRead(TFieldType columnType) const override;

protected:
    TDateTimeField(TComponent *AOwner, TFieldType dataType)
        : TField(AOwner, dataType)
    {}

private:
    QString displayFormat_;
    QString editFormat_;
};

} // namespace zel
