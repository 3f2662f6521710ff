#pragma once

#include <QLocale>
#include <QString>
#include <QStringList>

namespace zel {

// The thousands separator that numbers show with in the locale. Qt's French locale groups with
// the narrow no-break space, which many fonts lack: text shaping then looks for it in another
// font for every number painted, which slows a grid by about a tenth. The no-break space stands
// in, as the criteria already write it.
QString DisplayedGroupSeparator(const QLocale &locale);

// The regional settings that date and number formatting read. Separators are texts so that "no
// separator" (an empty date separator) can be expressed. Name lists start with January and with
// Sunday.
class TFormatSettings
{
public:
    explicit TFormatSettings(const QLocale &locale);

    const QString &DateSeparator() const { return dateSeparator_; }
    void SetDateSeparator(const QString &separator) { dateSeparator_ = separator; }
    const QString &TimeSeparator() const { return timeSeparator_; }
    void SetTimeSeparator(const QString &separator) { timeSeparator_ = separator; }
    const QString &DecimalSeparator() const { return decimalSeparator_; }
    void SetDecimalSeparator(const QString &separator) { decimalSeparator_ = separator; }
    const QString &ThousandSeparator() const { return thousandSeparator_; }
    void SetThousandSeparator(const QString &separator) { thousandSeparator_ = separator; }

    const QStringList &ShortMonthNames() const { return shortMonthNames_; }
    const QStringList &LongMonthNames() const { return longMonthNames_; }
    const QStringList &ShortDayNames() const { return shortDayNames_; }
    const QStringList &LongDayNames() const { return longDayNames_; }

private:
    QString dateSeparator_;
    QString timeSeparator_;
    QString decimalSeparator_;
    QString thousandSeparator_;
    QStringList shortMonthNames_;
    QStringList longMonthNames_;
    QStringList shortDayNames_;
    QStringList longDayNames_;
};

// The locale's numeric date format in Qt's pattern language, with the year in full ("dd/MM/yyyy",
// "M/d/yyyy"); "dd/MM/yyyy" for a locale whose short format names the month, as Qt's C locale does.
QString FullYearDateFormat(const QLocale &locale);

// The process-wide settings, taken from the user's locale on first use; a program's start-up
// replaces them with its own locale's (UseProgramLocale).
TFormatSettings &FormatSettings();

// Installs settings for its lifetime and puts the previous ones back when destroyed.
class TFormatSettingsOverride
{
public:
    explicit TFormatSettingsOverride(const TFormatSettings &settings);
    ~TFormatSettingsOverride();
    TFormatSettingsOverride(const TFormatSettingsOverride &) = delete;
    TFormatSettingsOverride &operator=(const TFormatSettingsOverride &) = delete;

private:
    TFormatSettings saved_;
};

} // namespace zel
