/*
 * Decodes stored bytes to text, trying ASCII, then UTF-8, then the code page whose name the
 * constructor has checked.
 */
#include <zel/platform/core/CodePage.h>

#include <zel/platform/core/Exceptions.h>
#include <zel/platform/core/private/TextEncoding.h>

#include <QStringDecoder>

namespace zel {

CodePage::CodePage(const QString &name)
    : name_(name)
{
    const QStringDecoder decoder(name.toLatin1().constData());
    if (!decoder.isValid())
        throw EConvertError(
            QStringLiteral("Unknown code page %1; give a name such as cp1252, cp1251 or koi8-r")
                .arg(name));
    name_ = QString::fromLatin1(decoder.name());
    // The test uses the name the converter reports, not the spelling passed in.
    windows1252_ = name_ == QLatin1String("windows-1252");
}

QString CodePage::Decode(const QByteArray &bytes) const
{
    // Our own table keeps the five unassigned bytes as their C1 code points, as stored forms had.
    if (windows1252_)
        return DecodeWindows1252(bytes);
    // A new decoder for each call carries no half-read character over from earlier bytes.
    QStringDecoder decoder(name_.toLatin1().constData());
    return decoder(bytes);
}

QString CodePage::DecodeUtf8OrThis(const QByteArray &bytes) const
{
    bool ascii = true;
    for (const char c : bytes)
        if (quint8(c) > 0x7F) {
            ascii = false;
            break;
        }
    // Empty input ends here too.
    if (ascii)
        return QString::fromLatin1(bytes);
    // Stateless turns a sequence cut off at the end into an error, so a lone byte E9 falls through
    // to the code page. ConvertInitialBom keeps a leading byte order mark in the text.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless |
                                                     QStringDecoder::Flag::ConvertInitialBom);
    QString text = decoder(bytes);
    if (!decoder.hasError())
        return text;
    return Decode(bytes);
}

} // namespace zel
