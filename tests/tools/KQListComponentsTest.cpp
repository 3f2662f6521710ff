/*
 * Checks how a KQListComponents is stored in a binary component stream, how it is read back and
 * who frees its members. Most tests build a holder with a list, turn it into bytes with store(),
 * read a second holder with load() and compare the two. Where the stored data must contradict
 * itself, writeList() composes it item by item, so those functions must follow the order the
 * reader expects. Reading creates objects from class names, so the classes have to be registered
 * first; load() does that itself.
 */
#include <support/Dfmconv.h>

#include <zel/platform/core/ClassRegistry.h>
#include <zel/platform/core/Exceptions.h>
#include <zel/platform/core/TMemoryStream.h>
#include <zel/platform/core/TReader.h>
#include <zel/platform/core/TWriter.h>
#include <zel/tools/KQListComponents.h>

#include <QPointer>
#include <gtest/gtest.h>
#include <memory>

using namespace zel;

namespace {

// Both properties are bound to plain fields with MEMBER, so the stream can write and read them
// without accessors. The constructor is Q_INVOKABLE because an instance is created through the
// meta-object when only its class name is known.
class TMember : public TComponent
{
    Q_OBJECT
    Q_PROPERTY(QString Caption MEMBER Caption)
    Q_PROPERTY(qint32 Size MEMBER Size)

public:
    Q_INVOKABLE explicit TMember(zel::TComponent *AOwner)
        : TComponent(AOwner)
    {}
    QString Caption;
    qint32 Size = 0;
};

// Adds nothing to TMember, so the class name is the only difference between the two. A loader that
// fell back to the base class would lose no data and would be noticed only by a cast to this type.
class TOtherMember : public TMember
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit TOtherMember(zel::TComponent *AOwner)
        : TMember(AOwner)
    {}
};

// A root that stores its list (and any other owned component) as its children.
class THolder : public TComponent
{
    Q_OBJECT
    Q_PROPERTY(zel::KQListComponents *List MEMBER List STORED false DESIGNABLE false)

public:
    Q_INVOKABLE explicit THolder(zel::TComponent *AOwner)
        : TComponent(AOwner)
    {}
    // No test assigns this field. It is filled in while a holder loads, from the child component
    // named "List", which is why each list put under a holder gets exactly that name. The property
    // is STORED false, so the pointer itself stays out of the stream.
    KQListComponents *List = nullptr;
};

// Left out of registerClasses() on purpose: it can be written, but reading it back must fail.
// Registering it would break the test that expects EClassNotFound.
class TNotRegistered : public TComponent
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit TNotRegistered(zel::TComponent *AOwner)
        : TComponent(AOwner)
    {}
};

// Runs many times in one process, from load() and from tests that read a stream directly, so
// registering the same class again has to be accepted.
void registerClasses()
{
    RegisterClasses({&TMember::staticMetaObject, &TOtherMember::staticMetaObject,
                     &THolder::staticMetaObject, &KQListComponents::staticMetaObject});
}

// With a null owner the new member belongs to nobody until an owning list takes it. The flag other
// picks the derived class, while the caller still gets a TMember pointer.
TMember *member(TComponent *owner, const char *name, const char *caption, qint32 size,
                bool other = false)
{
    TMember *m = other ? new TOtherMember(owner) : new TMember(owner);
    m->SetName(QString::fromLatin1(name));
    m->Caption = QString::fromLatin1(caption);
    m->Size = size;
    return m;
}

QByteArray store(TComponent *root)
{
    TMemoryStream stream;
    stream.WriteComponent(root);
    return stream.Bytes();
}

// The null argument makes ReadComponent create the root itself. The cast gives null when the root
// is not a THolder, so callers test both the result and its List before using them. Exceptions
// raised while reading pass through to the caller.
std::unique_ptr<THolder> load(const QByteArray &bytes)
{
    registerClasses();
    TMemoryStream stream(bytes);
    return std::unique_ptr<THolder>(qobject_cast<THolder *>(stream.ReadComponent(nullptr)));
}

// The stored list: count, then the given images, written by hand.
void writeList(TWriter &writer, qint32 count, const QList<TComponent *> &images)
{
    // A component starts with its class name and its own name; its properties follow as pairs of
    // name and value.
    writer.WriteStr(QStringLiteral("KQListComponents"));
    writer.WriteStr(QStringLiteral("List"));
    writer.WriteStr(QStringLiteral("count"));
    // Written as given, without looking at images.size(), so that a test can announce 3 members
    // and supply 2.
    writer.WriteInteger(count);
    writer.WriteStr(QStringLiteral("ListCompo"));
    // The members are complete component images laid end to end in one binary value. Nothing marks
    // how many there are, so a reader depends on the count written before.
    TMemoryStream inner;
    for (TComponent *image : images)
        inner.WriteComponent(image);
    writer.WriteBinary(inner.Bytes());
    // The first end closes the property list, the second the list of child components, which is
    // empty here. Leaving one out would make the reader take what follows as part of this list.
    writer.WriteListEnd();
    writer.WriteListEnd();
}

QByteArray listImage(qint32 count, const QList<TComponent *> &images)
{
    // Here the list is the root of the stream, so the signature comes directly before it. This
    // form suits reading into an existing list.
    TMemoryStream stream;
    TWriter writer(stream);
    writer.WriteSignature();
    writeList(writer, count, images);
    return stream.Bytes();
}

// A holder whose list is written by hand.
QByteArray holderWith(qint32 count, const QList<TComponent *> &images)
{
    TMemoryStream stream;
    TWriter writer(stream);
    writer.WriteSignature();
    writer.WriteStr(QStringLiteral("THolder"));
    writer.WriteStr(QStringLiteral("Holder"));
    // Closes the holder's empty property list. What comes next is read as its children, so the
    // list becomes a child component and not a property value.
    writer.WriteListEnd();
    writeList(writer, count, images);
    writer.WriteListEnd();
    return stream.Bytes();
}

} // namespace

// Compares the whole image byte for byte, so the order of the properties counts as well as their
// values. A new list still writes its zero count, and an empty binary value stands for having no
// members.
TEST(KQListComponents, NewInstanceStoresCountOwnsObjectAndAnEmptyListCompo)
{
    KQListComponents list(nullptr);
    list.SetName(QStringLiteral("List1"));
    TMemoryStream expected;
    TWriter writer(expected);
    writer.WriteSignature();
    writer.WriteStr(QStringLiteral("KQListComponents"));
    writer.WriteStr(QStringLiteral("List1"));
    writer.WriteStr(QStringLiteral("count"));
    writer.WriteInteger(0);
    writer.WriteStr(QStringLiteral("OwnsObject"));
    writer.WriteBoolean(true);
    writer.WriteStr(QStringLiteral("ListCompo"));
    writer.WriteBinary(QByteArray());
    writer.WriteListEnd();
    writer.WriteListEnd();
    EXPECT_EQ(store(&list), expected.Bytes());
}

TEST(KQListComponents, MembersStoredWithTheOwnerLoadBackAsNewInstancesInOrder)
{
    registerClasses();
    THolder holder(nullptr);
    holder.SetName(QStringLiteral("Holder"));
    auto *list = new KQListComponents(&holder);
    list->SetName(QStringLiteral("List"));
    // Owns the source members. Being declared after the holder, it is destroyed first and deletes
    // them while the list still exists, so the list must drop members that die before it.
    TComponent free(nullptr);
    list->Add(member(&free, "First", "one", 1));
    // 2000000 does not fit in 16 bits and the next size is negative, so the sizes cover more than
    // small positive numbers. This member also has the derived class.
    list->Add(member(&free, "Second", "two", 2000000, true));
    list->Add(member(&free, "Third", "", -3));

    const auto loaded = load(store(&holder));
    ASSERT_TRUE(loaded && loaded->List);
    KQListComponents &copy = *loaded->List;
    EXPECT_EQ(copy.count(), 3);
    ASSERT_EQ(copy.ListCount(), 3);
    const QStringList names{"First", "Second", "Third"};
    const QStringList captions{"one", "two", ""};
    const QList<qint32> sizes{1, 2000000, -3};
    for (int i = 0; i < 3; ++i) {
        auto *m = qobject_cast<TMember *>(copy.Items(i));
        ASSERT_TRUE(m) << i;
        EXPECT_NE(m, list->Items(i)) << "a new instance";
        EXPECT_EQ(m->Name(), names[i]);
        EXPECT_EQ(m->Caption, captions[i]);
        EXPECT_EQ(m->Size, sizes[i]);
        // A loaded member has no owner component; only the list is there to free it.
        EXPECT_EQ(m->Owner(), nullptr);
    }
    EXPECT_TRUE(qobject_cast<TOtherMember *>(copy.Items(1))) << "the stored class is kept";
}

// The flag is stored and read back as False, yet the loaded list was created by the constructor
// that takes just an owner, and that makes an owning list. Reading the property later does not
// change who frees the members.
TEST(KQListComponents, StoredOwnsObjectFalseStillLoadsAnOwningList)
{
    registerClasses();
    THolder holder(nullptr);
    holder.SetName(QStringLiteral("Holder"));
    auto *list = new KQListComponents(&holder, false);
    list->SetName(QStringLiteral("List"));
    TComponent free(nullptr);
    list->Add(member(&free, "Only", "x", 1));
    EXPECT_FALSE(list->OwnsObject());

    auto loaded = load(store(&holder));
    ASSERT_TRUE(loaded && loaded->List);
    EXPECT_FALSE(loaded->List->OwnsObject());
    // QPointer turns null when its object is destroyed, so it can be examined after the holder,
    // its list and the member are gone.
    QPointer<TComponent> loadedMember = loaded->List->Items(0);
    loaded.reset();
    EXPECT_TRUE(loadedMember.isNull()) << "the loaded list owned its member";
}

TEST(KQListComponents, LoadingIntoAListThatHoldsMembersAppends)
{
    registerClasses();
    TComponent free(nullptr);
    TMember *stored = member(&free, "Stored", "s", 5);
    TMemoryStream stream(listImage(1, {stored}));

    auto list = std::make_unique<KQListComponents>(nullptr);
    list->Add(member(nullptr, "Existing", "e", 1));
    list->Add(member(nullptr, "Existing2", "e", 2));
    // Passing an instance reads into it instead of creating one. The count goes from 2 to the
    // stored 1, while the stored member is appended at index 2, so count() and ListCount() differ
    // afterwards.
    stream.ReadComponent(list.get());
    ASSERT_EQ(list->ListCount(), 3);
    EXPECT_EQ(list->Items(0)->Name(), QStringLiteral("Existing"));
    EXPECT_EQ(list->Items(2)->Name(), QStringLiteral("Stored"));
    EXPECT_EQ(list->count(), 1) << "count takes the stored value";
}

TEST(KQListComponents, AMemberAlsoOwnedByTheFormIsStoredTwiceAndLoadsAsTwoInstances)
{
    registerClasses();
    THolder holder(nullptr);
    holder.SetName(QStringLiteral("Holder"));
    auto *list = new KQListComponents(&holder);
    list->SetName(QStringLiteral("List"));
    // The holder owns this member and the list refers to it, so it is written once as a child of
    // the holder and once inside ListCompo. Nothing in the stream links the two images.
    list->Add(member(&holder, "Shared", "both", 7));

    const auto loaded = load(store(&holder));
    ASSERT_TRUE(loaded && loaded->List);
    auto *formCopy = qobject_cast<TMember *>(loaded->FindComponent(QStringLiteral("Shared")));
    ASSERT_TRUE(formCopy);
    ASSERT_EQ(loaded->List->ListCount(), 1);
    TComponent *listCopy = loaded->List->Items(0);
    EXPECT_NE(listCopy, formCopy);
    EXPECT_EQ(listCopy->Owner(), nullptr);
    EXPECT_EQ(formCopy->Owner(), loaded.get());
}

TEST(KQListComponents, StoredCountAndImagesThatDisagree)
{
    registerClasses();
    TComponent free(nullptr);
    TMember *a = member(&free, "A", "a", 1);
    TMember *b = member(&free, "B", "b", 2);
    // After A and B the third read finds no data left in the binary value and raises.
    EXPECT_THROW(load(holderWith(3, {a, b})), EReadError) << "more announced than stored";

    const auto fewer = load(holderWith(1, {a, b}));
    ASSERT_TRUE(fewer && fewer->List);
    ASSERT_EQ(fewer->List->ListCount(), 1) << "the first images are read, the rest dropped";
    EXPECT_EQ(fewer->List->Items(0)->Name(), QStringLiteral("A"));

    // Writing needs only the object, so composing the stream succeeds; the failure comes when
    // load() looks up the class name.
    TNotRegistered stranger(nullptr);
    try {
        load(holderWith(1, {&stranger}));
        FAIL() << "an unregistered class must raise";
    } catch (const EClassNotFound &e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("TNotRegistered")));
    }
}

TEST(KQListComponents, AMemberFreedElsewhereLeavesAStoredListThatLoadsInAgreement)
{
    registerClasses();
    THolder holder(nullptr);
    holder.SetName(QStringLiteral("Holder"));
    auto *list = new KQListComponents(&holder, false);
    list->SetName(QStringLiteral("List"));
    TComponent free(nullptr);
    list->Add(member(&free, "Keep1", "", 1));
    TMember *doomed = member(&free, "Doomed", "", 2);
    list->Add(doomed);
    list->Add(member(&free, "Keep2", "", 3));
    // The list drops the pointer at once, but its count stays at 3. Storing writes the number of
    // members still present, which is why the loaded count is 2 and matches its images.
    delete doomed;
    EXPECT_EQ(list->count(), 3) << "count keeps its value";
    EXPECT_EQ(list->ListCount(), 2);

    const auto loaded = load(store(&holder));
    ASSERT_TRUE(loaded && loaded->List);
    EXPECT_EQ(loaded->List->count(), 2);
    ASSERT_EQ(loaded->List->ListCount(), 2);
    EXPECT_EQ(loaded->List->Items(1)->Name(), QStringLiteral("Keep2"));
}

TEST(KQListComponents, AddingNullIsRefusedAndChangesNothing)
{
    KQListComponents list(nullptr);
    // The list owns this member and frees it, so the test does not delete it.
    list.Add(new TMember(nullptr));
    EXPECT_THROW(list.Add(nullptr), EListError);
    EXPECT_EQ(list.count(), 1);
    EXPECT_EQ(list.ListCount(), 1);
}

TEST(KQListComponents, OwnershipFollowsTheConstructorNotTheProperty)
{
    QPointer<TComponent> owned = new TMember(nullptr);
    // Lives on the stack, so a list that deleted it would most likely crash the test. Each list
    // below has its property set to the opposite of what its constructor was told.
    TMember kept(nullptr);
    {
        KQListComponents owning(nullptr);
        owning.SetOwnsObject(false);
        owning.Add(owned);
        KQListComponents sharing(nullptr, false);
        sharing.SetOwnsObject(true);
        sharing.Add(&kept);
    }
    EXPECT_TRUE(owned.isNull());
}

TEST(KQListComponents, ADescriptionHoldingAListGoesThroughTheTextFormUnchanged)
{
    registerClasses();
    THolder holder(nullptr);
    holder.SetName(QStringLiteral("Holder"));
    auto *list = new KQListComponents(&holder);
    list->SetName(QStringLiteral("List"));
    TComponent free(nullptr);
    list->Add(member(&free, "First", "P\u00e9riode", 1));
    // The apostrophe needs escaping in the text form, and the negative size and derived class must
    // survive as well. Equal bytes after both conversions show that nothing was lost or reordered.
    list->Add(member(&free, "Second", "it's", -70000, true));
    const QByteArray binary = store(&holder);

    const test::ToolRun text = test::Dfmconv({QStringLiteral("b2t"), "-", "-"}, binary);
    ASSERT_EQ(text.exitCode, 0) << text.err.constData();
    EXPECT_TRUE(text.out.contains("ListCompo = {")) << text.out.constData();
    const test::ToolRun back = test::Dfmconv({QStringLiteral("t2b"), "-", "-"}, text.out);
    ASSERT_EQ(back.exitCode, 0) << back.err.constData();
    EXPECT_EQ(back.out, binary);
}

#include "KQListComponentsTest.moc"
