/*
 * Writes a number by a pattern of up to three sections, for positive, negative and zero values.
 * FormatFloat chooses the section, patternOf reads it into a TNumberPattern, and render writes a
 * magnitude from that. Signs are left to FormatFloat, so render must get a value that is not
 * negative.
 */
#include <zel/platform/core/FormatFloat.h>

#include <zel/platform/core/TFormatSettings.h>
#include <zel/platform/core/TypedNumber.h>

#include <QStringList>
#include <cmath>

namespace zel {

namespace {

// The sections of a format, split at the semicolons outside quotes.
QStringList sectionsOf(const QString &format)
{
    QStringList sections{QString()};
    QChar quote;
    for (const QChar c : format) {
        if (quote.isNull() && c == u';') {
            sections << QString();
            continue;
        }
        // The quotes stay in the section, because patternOf needs them to tell literals from
        // placeholders. Inside one kind of quote the other kind is an ordinary character.
        if (c == u'\'' || c == u'"')
            quote = quote.isNull() ? c : (quote == c ? QChar() : quote);
        sections.last() += c;
    }
    return sections;
}

// What one section asks for.
struct TNumberPattern
{
    QString prefix;
    QString suffix;
    int wholeDigits = 0;
    int minDecimals = 0;
    int maxDecimals = 0;
    bool thousands = false;
};

TNumberPattern patternOf(const QString &section)
{
    TNumberPattern pattern;
    bool placeholderSeen = false;
    bool afterPoint = false;
    QChar quote;
    for (const QChar c : section) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            else
                (placeholderSeen ? pattern.suffix : pattern.prefix) += c;
            continue;
        }
        switch (c.unicode()) {
        case '\'':
        case '"':
            quote = c;
            break;
        case '0':
        case '#':
            placeholderSeen = true;
            if (!afterPoint) {
                pattern.wholeDigits += c == u'0' ? 1 : 0;
            } else {
                ++pattern.maxDecimals;
                // The last 0 after the point sets the minimum: 0.#0# gives at least 2 and at most
                // 3 decimals, so 1.5 becomes 1.50.
                if (c == u'0')
                    pattern.minDecimals = pattern.maxDecimals;
            }
            break;
        case '.':
            placeholderSeen = true;
            afterPoint = true;
            break;
        case ',':
            // A comma anywhere before the point turns grouping on; after the point it is ignored.
            pattern.thousands = pattern.thousands || !afterPoint;
            break;
        // Text after the first placeholder joins the suffix even when more digits follow: 0-0
        // writes 12 as 12-.
        default:
            (placeholderSeen ? pattern.suffix : pattern.prefix) += c;
        }
    }
    return pattern;
}

QString render(const TNumberPattern &pattern, double magnitude, const TFormatSettings &settings)
{
    const QString fixed = QString::number(magnitude, 'f', pattern.maxDecimals);
    const qsizetype point = fixed.indexOf(u'.');
    QString whole = point < 0 ? fixed : fixed.left(point);
    QString fraction = point < 0 ? QString() : fixed.mid(point + 1);
    while (fraction.size() > pattern.minDecimals && fraction.endsWith(u'0'))
        fraction.chop(1);
    // Without a 0 before the point, a lone zero is dropped: #.## writes 0.5 as .5 where the
    // separator is a point.
    if (whole == u'0' && pattern.wholeDigits == 0)
        whole.clear();
    // Padding comes before grouping so that the added zeros are grouped too: 0,000 pads 12 to 0012
    // first.
    whole = whole.rightJustified(pattern.wholeDigits, u'0');
    if (pattern.thousands)
        whole = GroupThousands(whole, settings.ThousandSeparator());
    QString text = pattern.prefix + whole;
    if (!fraction.isEmpty())
        text += settings.DecimalSeparator() + fraction;
    return text + pattern.suffix;
}

} // namespace

QString FormatFloat(const QString &format, double value)
{
    return FormatFloat(format, value, FormatSettings());
}

QString FormatFloat(const QString &format, double value, const TFormatSettings &settings)
{
    const QStringList sections = sectionsOf(format);
    // A missing or empty section falls back to the first, which exists even for an empty format.
    const auto section = [&](qsizetype index) {
        return index < sections.size() && !sections[index].isEmpty() ? sections[index]
                                                                     : sections[0];
    };
    const TNumberPattern positive = patternOf(sections[0]);
    // A number that rounds to zero in the first section is zero: it shows no sign.
    const double rounded = QString::number(std::fabs(value), 'f', positive.maxDecimals).toDouble();
    // With 0.00, -0.004 shows as 0.00. The zero section is given 0.0 instead of value, so its own
    // decimals cannot bring the remainder back.
    if (rounded == 0.0)
        return render(patternOf(section(2)), 0.0, settings);
    if (value > 0)
        return render(positive, value, settings);
    // A negative section supplies its own sign: 0;(0) writes -5 as (5).
    if (sections.size() > 1 && !sections[1].isEmpty())
        return render(patternOf(sections[1]), -value, settings);
    // The minus goes before the prefix: $0 writes -5 as -$5.
    return u'-' + render(positive, -value, settings);
}

} // namespace zel
