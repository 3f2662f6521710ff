#include <zel/platform/core/TFormatSettings.h>

namespace zel {

namespace {

// The separator between the first two fields of a QLocale date or time format ("dd.MM.yyyy"
// gives "."), or empty when the fields touch. Quoted text between them counts as separator
// ("HH 'h' mm" gives "h"); spaces only count when nothing else is there ("yyyy. MM. dd.").
QString separatorOf(const QString &format)
{
    qsizetype i = 0;
    while (i < format.size() && !format[i].isLetter())
        ++i;
    while (i < format.size() && format[i].isLetter())
        ++i;
    QString between;
    bool quoted = false;
    for (; i < format.size() && (quoted || !format[i].isLetter()); ++i) {
        if (format[i] == u'\'')
            quoted = !quoted;
        else
            between += format[i];
    }
    const QString trimmed = between.trimmed();
    return trimmed.isEmpty() ? between.left(1) : trimmed.left(1);
}

// A format that names the month ("d MMM yyyy", Qt's C locale) says nothing about how numeric
// dates are separated; those get the platform's traditional "/".
QString dateSeparatorOf(const QString &format)
{
    return format.contains(QLatin1StringView("MMM")) ? QStringLiteral("/") : separatorOf(format);
}

} // namespace

QString DisplayedGroupSeparator(const QLocale &locale)
{
    const QString separator = locale.groupSeparator();
    return separator == QStringLiteral("\u202F") ? QStringLiteral("\u00A0") : separator;
}

TFormatSettings::TFormatSettings(const QLocale &locale)
    : dateSeparator_(dateSeparatorOf(locale.dateFormat(QLocale::ShortFormat)))
    , timeSeparator_(separatorOf(locale.timeFormat(QLocale::ShortFormat)))
    , decimalSeparator_(locale.decimalPoint())
    , thousandSeparator_(DisplayedGroupSeparator(locale))
{
    for (int month = 1; month <= 12; ++month) {
        shortMonthNames_ << locale.monthName(month, QLocale::ShortFormat);
        longMonthNames_ << locale.monthName(month, QLocale::LongFormat);
    }
    // QLocale numbers days from Monday (1) to Sunday (7); the lists start with Sunday.
    for (int day : {7, 1, 2, 3, 4, 5, 6}) {
        shortDayNames_ << locale.dayName(day, QLocale::ShortFormat);
        longDayNames_ << locale.dayName(day, QLocale::LongFormat);
    }
}

QString FullYearDateFormat(const QLocale &locale)
{
    QString format = locale.dateFormat(QLocale::ShortFormat);
    if (format.contains(QLatin1StringView("MMM")))
        return QStringLiteral("dd/MM/yyyy");
    if (!format.contains(QLatin1StringView("yyyy")))
        format.replace(QLatin1StringView("yy"), QLatin1StringView("yyyy"));
    return format;
}

TFormatSettings &FormatSettings()
{
    static TFormatSettings settings{QLocale::system()};
    return settings;
}

TFormatSettingsOverride::TFormatSettingsOverride(const TFormatSettings &settings)
    : saved_(FormatSettings())
{
    FormatSettings() = settings;
}

TFormatSettingsOverride::~TFormatSettingsOverride()
{
    FormatSettings() = saved_;
}

} // namespace zel
