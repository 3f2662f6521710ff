#pragma once

#include <QByteArray>
#include <QString>

namespace zel {

// The code page of bytes that are not UTF-8: forms saved before the platform spoke Unicode hold
// raw bytes of the system's code page. Decoding goes through Qt's converters (ICU's, where Qt is
// built with them), so any name they know works: cp1251, windows-1250, koi8-r, ...
class CodePage
{
public:
    // Windows-1252, the code page of Western systems and the default for stored strings.
    CodePage() = default;
    // Raises EConvertError when no converter knows the name.
    explicit CodePage(const QString &name);

    const QString &Name() const { return name_; }
    // The bytes as UTF-8 when they are valid UTF-8, else in this code page.
    QString DecodeUtf8OrThis(const QByteArray &bytes) const;
    QString Decode(const QByteArray &bytes) const;

private:
    QString name_ = QStringLiteral("windows-1252");
    bool windows1252_ = true;
};

} // namespace zel
