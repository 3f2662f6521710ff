#pragma once

#include <QtGlobal>

namespace zel {

// The base of every interface. Components implement it without counting references: their
// owner ends their life, so holding an interface keeps nothing alive. Interfaces are obtained by
// converting the object, never by an identifier query.
class IInterface
{
public:
    virtual qint32 _AddRef() = 0;
    virtual qint32 _Release() = 0;

protected:
    ~IInterface() = default;
};

// Holds a reference for the life of a scope and gives it back on every way out.
class TInterfaceReference
{
public:
    explicit TInterfaceReference(IInterface *target)
        : target_(target)
    {
        if (target_)
            target_->_AddRef();
    }
    ~TInterfaceReference()
    {
        if (target_)
            target_->_Release();
    }
    TInterfaceReference(const TInterfaceReference &) = delete;
    TInterfaceReference &operator=(const TInterfaceReference &) = delete;

private:
    IInterface *target_;
};

} // namespace zel
