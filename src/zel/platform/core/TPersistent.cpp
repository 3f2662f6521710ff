/*
 * Provides the default behaviour of storable objects: copying, which the source's AssignTo carries
 * out, and class names as streams spell them.
 */
#include <zel/platform/core/TPersistent.h>

#include <zel/platform/core/Exceptions.h>

namespace zel {

TPersistent::TPersistent(QObject *parent)
    : QObject(parent)
{}

void TPersistent::Assign(const TPersistent *source)
{
    // A null source falls through to the exception, where it is named "nil".
    if (source != nullptr && source->AssignTo(this))
        return;
    throw EConvertError(
        QStringLiteral("Cannot assign a %1 to a %2")
            .arg(source ? source->ClassName() : QStringLiteral("nil"), ClassName()));
}

bool TPersistent::AssignTo(TPersistent *) const
{
    // False makes Assign throw.
    return false;
}

void TPersistent::DefineProperties(TFiler &) {}

QString TPersistent::ClassName() const
{
    return StreamClassName(*metaObject());
}

QString StreamClassName(const QMetaObject &metaObject)
{
    const QByteArray name(metaObject.className());
    // "zel::TComponent" becomes "TComponent"; a name without "::" stays whole.
    const qsizetype colon = name.lastIndexOf("::");
    return QString::fromLatin1(colon < 0 ? name : name.mid(colon + 2));
}

} // namespace zel
