#include <zel/platform/ui/private/ClassicFonts.h>

#include <QFontDatabase>
#include <QStringList>

namespace zel {

namespace {

// Wine's Tahoma (LGPL), the face that the classic system itself shows for "MS Shell Dlg 2" and
// of the width of "MS Sans Serif"; regular and bold, both embedded at build time.
QString registerCarriedFont()
{
    QString family;
    for (const char *file : {":/zel/fonts/tahoma.ttf", ":/zel/fonts/tahomabd.ttf"}) {
        const int id = QFontDatabase::addApplicationFont(QString::fromLatin1(file));
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        if (family.isEmpty() && !families.isEmpty())
            family = families.first();
    }
    return family;
}

bool isClassicName(const QString &name)
{
    return name.compare(u"MS Sans Serif", Qt::CaseInsensitive) == 0 ||
           name.compare(u"MS Shell Dlg", Qt::CaseInsensitive) == 0 ||
           name.compare(u"MS Shell Dlg 2", Qt::CaseInsensitive) == 0;
}

} // namespace

QString ClassicFonts::CarriedFamily()
{
    // Fonts can be registered only once the GUI application exists; until then, try again.
    static QString family;
    if (family.isEmpty())
        family = registerCarriedFont();
    return family;
}

QString ClassicFonts::FamilyFor(const QString &name)
{
    if (!isClassicName(name))
        return name;
    const QString carried = CarriedFamily();
    return carried.isEmpty() ? name : carried;
}

} // namespace zel
