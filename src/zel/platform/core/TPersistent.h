#pragma once

#include <QObject>
#include <QString>

namespace zel {

class TFiler;

using TObject = QObject;

// An object whose published properties (Qt properties) can be stored in a component description.
class TPersistent : public QObject
{
    Q_OBJECT

public:
    explicit TPersistent(QObject *parent = nullptr);

    // Copies the contents of source; raises EConvertError when the two classes do not fit.
    virtual void Assign(const TPersistent *source);
    // Declares properties stored beside the published ones (TFiler::DefineProperty).
    virtual void DefineProperties(TFiler &filer);

    // The class name as the stream names it: without any C++ namespace.
    QString ClassName() const;

protected:
    // Copies this object into target; the fallback of Assign when the source's class knows how.
    virtual bool AssignTo(TPersistent *target) const;
};

// The class name a stream uses for a meta-object: its C++ name without namespaces.
QString StreamClassName(const QMetaObject &metaObject);

} // namespace zel
