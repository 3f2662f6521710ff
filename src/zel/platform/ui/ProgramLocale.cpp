/*
 * Sets the program's language: UseProgramLocale picks the locale, then gives it to Qt's default,
 * to FormatSettings and to Qt's own texts, so that the three agree. Calling it again replaces the
 * earlier choice.
 */
#include <zel/platform/ui/ProgramLocale.h>

#include <zel/platform/core/TFormatSettings.h>

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <memory>

namespace zel {

namespace {

// Qt's own texts in the program's language, replaced when the language changes.
std::unique_ptr<QTranslator> &qtTexts()
{
    static std::unique_ptr<QTranslator> translator;
    return translator;
}

void useQtTexts(const QLocale &locale)
{
    std::unique_ptr<QTranslator> &current = qtTexts();
    if (current) {
        QCoreApplication::removeTranslator(current.get());
        current.reset();
    }
    auto translator = std::make_unique<QTranslator>();
    // Qt does not own an installed translator, so the static keeps it alive; if loading or
    // installing fails, it is destroyed and none is left.
    if (translator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)) &&
        QCoreApplication::installTranslator(translator.get()))
        current = std::move(translator);
}

} // namespace

QLocale ProgramLocale(const QLocale &system)
{
    // The C locale names no user language, so French stands in.
    if (system.language() == QLocale::C)
        return QLocale(QLocale::French, QLocale::France);
    return system;
}

void UseProgramLocale(const QLocale &system)
{
    const QLocale locale = ProgramLocale(system);
    QLocale::setDefault(locale);
    FormatSettings() = TFormatSettings(locale);
    useQtTexts(locale);
}

} // namespace zel
