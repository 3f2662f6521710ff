/*
 * Finds the value of a name=value line and keeps the password line out of what gets stored.
 */
#include <zel/platform/db/TDatabaseParams.h>

namespace zel {

namespace {

QString NameOf(const QString &line)
{
    const qsizetype equals = line.indexOf(u'=');
    // A line such as "=x" has no name. Only the name is trimmed; Value returns the spaces after
    // '='.
    return equals > 0 ? line.left(equals).trimmed() : QString();
}

} // namespace

QString TDatabaseParams::Value(const QString &name) const
{
    for (int i = 0; i < Count(); ++i) {
        const QString line = Get(i);
        if (NameOf(line).compare(name, Qt::CaseInsensitive) == 0)
            return line.mid(line.indexOf(u'=') + 1);
    }
    return {};
}

bool TDatabaseParams::StoresLine(int index) const
{
    return NameOf(Get(index)).compare(QLatin1String("password"), Qt::CaseInsensitive) != 0;
}

} // namespace zel

#include "moc_TDatabaseParams.cpp"
