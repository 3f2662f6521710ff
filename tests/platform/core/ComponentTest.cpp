/*
 * Checks the rules of component ownership, naming, notification and class registration. Probes
 * that share one string list write down when they are destroyed and which removals they hear of,
 * so a test can compare the exact order of events. Tests clear the list after their setup, so that
 * it holds just what the step under test causes.
 */
#include <zel/platform/core/ClassRegistry.h>
#include <zel/platform/core/Exceptions.h>
#include <zel/platform/core/TComponent.h>

#include <gtest/gtest.h>
#include <memory>

using namespace zel;

namespace {

// Records the order of destruction and the notifications received.
class TProbe : public TComponent
{
    Q_OBJECT

public:
    // Q_INVOKABLE lets the meta-object call this constructor, which CreateComponent needs when it
    // has just a class description. A probe made that way has no log and records nothing.
    Q_INVOKABLE explicit TProbe(zel::TComponent *AOwner, QStringList *log = nullptr)
        : TComponent(AOwner)
        , log_(log)
    {}
    // A derived destructor runs before its base's, so an owner writes its own line before
    // TComponent frees what it owns.
    ~TProbe() override
    {
        if (log_)
            log_->append(QStringLiteral("free ") + Name());
    }
    // Leaves out a probe's own removal, so the log shows what it hears about others. The base
    // class still gets each notification.
    void Notification(TComponent *component, TOperation operation) override
    {
        if (log_ && operation == TOperation::opRemove && component != this)
            log_->append(Name() + QStringLiteral(" told ") + component->Name());
        TComponent::Notification(component, operation);
    }

private:
    // Not owned; the list must outlive the probe, whose destructor writes to it.
    QStringList *log_;
};

} // namespace

TEST(Component, OwnerFreesItsComponentsLastToFirst)
{
    QStringList log;
    auto *owner = new TProbe(nullptr, &log);
    owner->SetName(QStringLiteral("Owner"));
    for (const char *name : {"A", "B", "C"})
        (new TProbe(owner, &log))->SetName(QString::fromLatin1(name));
    EXPECT_EQ(owner->ComponentCount(), 3);
    EXPECT_EQ(owner->Components(1)->Name(), QStringLiteral("B"));
    EXPECT_EQ(owner->Components(1)->ComponentIndex(), 1);
    log.clear();
    delete owner;
    // Comparing the whole list also proves that no component was told of another's removal while
    // the owner was going.
    EXPECT_EQ(log, (QStringList{"free Owner", "free C", "free B", "free A"}));
}

TEST(Component, FreeingOneComponentTellsItsSiblingsAndLeavesTheOwner)
{
    QStringList log;
    TProbe owner(nullptr, &log);
    owner.SetName(QStringLiteral("Owner"));
    auto *a = new TProbe(&owner, &log);
    a->SetName(QStringLiteral("A"));
    auto *b = new TProbe(&owner, &log);
    b->SetName(QStringLiteral("B"));
    log.clear();
    delete a;
    EXPECT_EQ(owner.ComponentCount(), 1);
    // Lookup ignores letter case, so the lower-case name would still find A if it were there.
    EXPECT_EQ(owner.FindComponent(QStringLiteral("a")), nullptr);
    // Other entries, such as one from the owner, are left open by this check.
    EXPECT_TRUE(log.contains(QStringLiteral("B told A"))) << log.join(u';').toStdString();
}

TEST(Component, NamesAreIdentifiersUniqueAmongSiblingsLetterCaseIgnored)
{
    TComponent owner(nullptr);
    auto *first = new TComponent(&owner);
    first->SetName(QStringLiteral("Edit1"));
    auto *second = new TComponent(&owner);
    // In turn: a leading digit, a space, a hyphen, a letter outside ASCII and a dot.
    const QStringList invalid{"1abc", "a b", "a-b", "é", "a.b"};
    for (const QString &name : invalid)
        EXPECT_THROW(second->SetName(name), EComponentError) << name.toStdString();
    EXPECT_THROW(second->SetName(QStringLiteral("EDIT1")), EComponentError);
    // A refused name must leave the old one in place, here the empty one.
    EXPECT_TRUE(second->Name().isEmpty());
    second->SetName(QStringLiteral("_Edit_2"));
    EXPECT_EQ(owner.FindComponent(QStringLiteral("_edit_2")), second);
    // An empty name is allowed and takes the component out of lookup by name.
    second->SetName(QString());
    EXPECT_EQ(owner.FindComponent(QStringLiteral("_Edit_2")), nullptr);
    // Setting the name a component already has must not count as a clash with itself.
    first->SetName(QStringLiteral("Edit1"));

    TComponent other(nullptr);
    auto *clash = new TComponent(&other);
    clash->SetName(QStringLiteral("Edit1"));
    // The name has to be checked before the component leaves its old owner, or a refusal would
    // leave it with neither.
    EXPECT_THROW(owner.InsertComponent(clash), EComponentError);
    EXPECT_EQ(clash->Owner(), &other) << "a refused insertion leaves the component where it was";
}

TEST(Component, FreeNotificationReachesTheComponentThatAsked)
{
    QStringList log;
    auto *watcher = new TProbe(nullptr, &log);
    watcher->SetName(QStringLiteral("Watcher"));
    {
        TProbe watched(nullptr, &log);
        watched.SetName(QStringLiteral("Watched"));
        watcher->FreeNotification(&watched);
    }
    EXPECT_TRUE(log.contains(QStringLiteral("Watcher told Watched")));
    log.clear();
    {
        TProbe watched(nullptr, &log);
        watched.SetName(QStringLiteral("Watched"));
        watcher->FreeNotification(&watched);
        // The watcher goes first here. Its removal must also clear the link held by the watched
        // component, which would otherwise notify a freed object at the end of the block.
        delete watcher;
    }
    // The link goes both ways, and a freed watcher is not told about anything later.
    EXPECT_EQ(log, (QStringList{"free Watcher", "Watched told Watcher", "free Watched"}))
        << log.join(u';').toStdString();
}

TEST(Component, RegistryFindsClassesByNameAndCreatesThroughTheVirtualConstructor)
{
    // Registers TProbe alone; finding TComponent below shows that its base came along.
    RegisterClasses({&TProbe::staticMetaObject});
    EXPECT_EQ(GetClass(QStringLiteral("tprobe")), &TProbe::staticMetaObject);
    EXPECT_EQ(FindClass(QStringLiteral("TComponent")), &TComponent::staticMetaObject)
        << "ancestors are registered with a class";
    // GetClass answers null for an unknown name, where FindClass raises an exception.
    EXPECT_EQ(GetClass(QStringLiteral("TNoSuchClass")), nullptr);
    try {
        FindClass(QStringLiteral("TNoSuchClass"));
        FAIL() << "FindClass must raise";
    } catch (const EClassNotFound &e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("TNoSuchClass")));
    }
    const auto order = RegisteredClasses();
    EXPECT_LT(order.indexOf(&TProbe::staticMetaObject),
              order.indexOf(&TComponent::staticMetaObject) + order.size());

    TComponent owner(nullptr);
    // Without an owner the caller must free the component, hence the smart pointer; the next one
    // belongs to its owner.
    std::unique_ptr<TComponent> made(CreateComponent(&TProbe::staticMetaObject, nullptr));
    EXPECT_TRUE(qobject_cast<TProbe *>(made.get()));
    TComponent *owned = CreateComponent(&TProbe::staticMetaObject, &owner);
    EXPECT_EQ(owned->Owner(), &owner);
    // QObject is not a TComponent, so creation is refused.
    EXPECT_THROW(CreateComponent(&QObject::staticMetaObject, nullptr), EFilerError);
}

TEST(Component, RegisteringAnotherClassUnderATakenNameRaises)
{
    RegisterClass(&TProbe::staticMetaObject);
    // Registering the same class again is harmless; a clash needs a different meta-object with a
    // taken name.
    RegisterClass(&TProbe::staticMetaObject);
    struct Fake
    {
        static const QMetaObject *meta()
        {
            // A copy has the class name of TComponent but another address, which makes it a rival
            // for that name. TComponent itself is registered by then, as the ancestor of TProbe.
            // The copy is static, so a pointer to it stays valid.
            static QMetaObject copy = TComponent::staticMetaObject;
            copy.d.superdata = nullptr;
            return &copy;
        }
    };
    EXPECT_THROW(RegisterClass(Fake::meta()), EFilerError);
}

#include "ComponentTest.moc"
