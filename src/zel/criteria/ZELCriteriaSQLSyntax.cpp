/*
 * Maps a database's engine to a SQL syntax and hands it to the criteria controls found by walking
 * recursively through the components that a root owns.
 */
#include <zel/criteria/ZELCriteriaSQLSyntax.h>

#include <zel/criteria/ZELDateBetweenPanel.h>
#include <zel/platform/db/TIBDatabase.h>

#include <QMetaProperty>

namespace zel {

TZELSQLSyntax ZELSQLSyntaxOf(const TIBDatabase &database)
{
    switch (database.Engine()) {
    case deSQLite:
        return ssSQLite;
    case dePostgreSQL:
        return ssPostgreSQL;
    // An engine with no syntax of its own is treated like Firebird.
    case deFirebird:
    case deOther:
        break;
    }
    return ssFirebird;
}

void ZELSetCriteriaSQLSyntax(TComponent *root, TZELSQLSyntax syntax)
{
    for (int i = 0; i < root->ComponentCount(); ++i) {
        TComponent *component = root->Components(i);
        if (auto *range = dynamic_cast<TZELDateBetweenPanel *>(component))
            range->SetSQLDateFormat(syntax == ssFirebird ? sdfInterBase : sdfISO);
        if (dynamic_cast<IZELCriteria *>(component) != nullptr) {
            // IZELCriteria has no setter for the syntax, so the property is looked up by name; a
            // control that publishes none gives index -1 and is passed over.
            const QMetaObject *meta = component->metaObject();
            const int index = meta->indexOfProperty("SQLSyntax");
            if (index >= 0)
                meta->property(index).write(component, QVariant::fromValue(syntax));
        }
        ZELSetCriteriaSQLSyntax(component, syntax);
    }
}

void ZELSetCriteriaSQLSyntax(TComponent *root, const TIBDatabase &database)
{
    ZELSetCriteriaSQLSyntax(root, ZELSQLSyntaxOf(database));
}

} // namespace zel
