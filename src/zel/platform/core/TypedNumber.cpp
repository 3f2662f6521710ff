/*
 * Splits a typed number into sign, whole digits and decimals with one anchored pattern, and groups
 * digits for display. The parts stay text, so nothing is rounded or overflows.
 */
#include <zel/platform/core/TypedNumber.h>

#include <QRegularExpression>

namespace zel {

std::optional<TTypedNumber> ParseTypedNumber(const QString &text, const QString &decimalSeparator,
                                             const QString &thousandSeparator)
{
    QString decimals = QRegularExpression::escape(decimalSeparator);
    // With a point separating thousands, "1.250" is 1250; otherwise the point starts the decimals.
    if (thousandSeparator != QLatin1StringView("."))
        decimals += QStringLiteral("|\\.");
    const QString groups =
        QStringLiteral("[ \u00A0\u202F]|") + QRegularExpression::escape(thousandSeparator);
    const QRegularExpression form(QStringLiteral("^([-+]?)([0-9]+|[0-9]{1,3}(?:(?:%1)[0-9]{3})+)?"
                                                 "(?:(?:%2)([0-9]+))?$")
                                      .arg(groups, decimals));
    const QRegularExpressionMatch match = form.match(text.trimmed());
    // Both digit parts are optional in the pattern, so an empty text or a lone sign matches and is
    // rejected here.
    if (!match.hasMatch() || (match.capturedLength(2) == 0 && match.capturedLength(3) == 0))
        return std::nullopt;
    QString whole = match.captured(2);
    whole.remove(QRegularExpression(QStringLiteral("[^0-9]")));
    return TTypedNumber{match.captured(1) == u'-', whole, match.captured(3)};
}

QString GroupThousands(QString digits, const QString &separator)
{
    // Working from the right keeps the remaining positions valid: "1234567" gets separators at 4,
    // then 1.
    for (qsizetype at = digits.size() - 3; at > 0; at -= 3)
        digits.insert(at, separator);
    return digits;
}

} // namespace zel
