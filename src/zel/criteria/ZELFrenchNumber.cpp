/*
 * Turns a number typed the French way into a scaled 64-bit integer, and that integer back into SQL
 * or display text. Parse normalises and limits the digits before converting them, so no floating
 * point is involved and no digit is rounded. Display reworks the text that SQL builds, so both
 * show the same digits.
 */
#include <zel/criteria/ZELFrenchNumber.h>

#include <zel/platform/core/Exceptions.h>
#include <zel/platform/core/TypedNumber.h>

namespace zel {

namespace {

QString example(int decimals)
{
    // The sample decimals are cut or padded to the count: 1 gives "1 250,5", 3 gives "1 250,500".
    return decimals == 0 ? QStringLiteral("1 250")
                         : QStringLiteral("1 250,") +
                               QStringLiteral("50").leftJustified(decimals, u'0', true);
}

[[noreturn]] void refuse(const QString &name, const QString &typed, const QString &what,
                         int decimals)
{
    throw EConvertError(QStringLiteral("%1 : « %2 » %3 : tapez par exemple %4")
                            .arg(name, typed, what, example(decimals)));
}

} // namespace

std::optional<TZELFrenchNumber> TZELFrenchNumber::Parse(const QString &typed, int decimals,
                                                        const QString &name)
{
    const QString text = typed.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    const auto typedNumber = ParseTypedNumber(text, QStringLiteral(","), QStringLiteral("\u00A0"));
    if (!typedNumber)
        refuse(name, text,
               decimals == 0 ? QStringLiteral("n'est pas un nombre entier")
                             : QStringLiteral("n'est pas un nombre"),
               decimals);
    // Leading zeros must not count towards MaxDigits. A typed "0" leaves whole empty, which still
    // converts to 0 below.
    QString whole = typedNumber->whole;
    while (whole.startsWith(u'0'))
        whole.remove(0, 1);
    // Trailing zeros carry no value, so "12,50" passes where one decimal is allowed.
    QString fraction = typedNumber->fraction;
    while (fraction.endsWith(u'0'))
        fraction.chop(1);
    if (fraction.size() > decimals)
        refuse(name, text,
               decimals == 0 ? QStringLiteral("n'est pas un nombre entier")
                             : QStringLiteral("a plus de %1 décimale%2")
                                   .arg(decimals)
                                   .arg(decimals > 1 ? QStringLiteral("s") : QString()),
               decimals);
    // Room for the permitted decimals is reserved even when fewer are typed: with 2, at most 16
    // whole digits pass. Eighteen digits always fit in qint64.
    if (whole.size() + decimals > MaxDigits)
        throw EConvertError(QStringLiteral("%1 : « %2 » a trop de chiffres, %3 au plus")
                                .arg(name, text)
                                .arg(MaxDigits));
    // With 2 decimals, "1 250,5" gives "1250" and "50", stored as 125050.
    const qint64 scaled = (whole + fraction.leftJustified(decimals, u'0')).toLongLong();
    return TZELFrenchNumber(typedNumber->negative ? -scaled : scaled, decimals);
}

QString TZELFrenchNumber::SQL() const
{
    // The padding keeps a digit before the point: 5 with 2 decimals becomes "005", then "0.05".
    QString digits =
        QString::number(scaled_ < 0 ? -scaled_ : scaled_).rightJustified(decimals_ + 1, u'0');
    if (decimals_ > 0)
        digits.insert(digits.size() - decimals_, u'.');
    return scaled_ < 0 ? u'-' + digits : digits;
}

QString TZELFrenchNumber::Display() const
{
    QString text = SQL();
    const bool negative = text.startsWith(u'-');
    if (negative)
        text.remove(0, 1);
    const qsizetype point = text.indexOf(u'.');
    QString whole = GroupThousands(point < 0 ? text : text.left(point), QStringLiteral("\u00A0"));
    if (point >= 0)
        whole += u',' + text.mid(point + 1);
    return negative ? u'-' + whole : whole;
}

} // namespace zel
