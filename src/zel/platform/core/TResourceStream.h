#pragma once

#include <zel/platform/core/Exceptions.h>
#include <zel/platform/core/TMemoryStream.h>

namespace zel {

// The bytes of a resource compiled into the program (a Qt resource under :/resources/).
class TResourceStream : public TMemoryStream
{
public:
    // Raises EResNotFound when the program holds no resource of that name.
    explicit TResourceStream(const QString &resourceName);

    static bool Exists(const QString &resourceName);
    static QString PathOf(const QString &resourceName);
};

class EResNotFound : public Exception
{
public:
    using Exception::Exception;
};

} // namespace zel
