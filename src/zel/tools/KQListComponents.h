#pragma once

#include <zel/platform/core/TComponent.h>
#include <zel/platform/core/TComponentList.h>

#include <memory>

namespace zel {

class TStream;

// A list of components that carries complete images of its members in its own stored
// description, in the binary property ListCompo, and loads them back as new instances.
class KQListComponents : public TComponent
{
    Q_OBJECT
    Q_PROPERTY(qint32 count READ count WRITE Setcount)
    Q_PROPERTY(bool OwnsObject READ OwnsObject WRITE SetOwnsObject)

public:
    // The constructor the stream uses: the list owns its members.
    Q_INVOKABLE explicit KQListComponents(zel::TComponent *AOwner);
    KQListComponents(TComponent *AOwner, bool ownsObject);
    ~KQListComponents() override;

    // The number of members added or announced by a loaded description; a member freed
    // elsewhere leaves the list but not this number.
    qint32 count() const;
    void Setcount(qint32 value) { count_ = value; }
    // Read only when the list is made: changing it later changes nothing about ownership.
    bool OwnsObject() const { return ownsObject_; }
    void SetOwnsObject(bool value) { ownsObject_ = value; }

    int ListCount() const { return list_ ? list_->Count() : 0; }
    TComponent *Items(int index) const;

    // Appends component and counts it; returns its position. Raises EListError for null.
    virtual int Add(TComponent *component);

    void DefineProperties(TFiler &filer) override;

private:
    void ReadListCompo(TStream &stream);
    void WriteListCompo(TStream &stream) const;

    qint32 count_ = 0;
    bool ownsObject_ = true;
    std::unique_ptr<TComponentList> list_;
};

} // namespace zel
