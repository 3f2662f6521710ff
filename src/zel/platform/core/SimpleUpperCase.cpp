/*
 * Builds the capitals of a text code point by code point.
 */
#include <zel/platform/core/SimpleUpperCase.h>

#include <QList>
#include <QStringView>

namespace zel {

QString SimpleUpperCase(const QString &text)
{
    QString upper;
    upper.reserve(text.size());
    // UTF-32 keeps surrogate pairs whole, so letters beyond U+FFFF are mapped too.
    for (const char32_t c : QStringView(text).toUcs4())
        upper += QChar::fromUcs4(QChar::toUpper(c));
    return upper;
}

} // namespace zel
