/*
 * Checks who frees the members of a TComponentList and when. The constructor flag decides whether
 * the list owns them; in both modes a component freed elsewhere must drop out by itself, or the
 * list would keep a dangling pointer.
 */
#include <zel/platform/core/Exceptions.h>
#include <zel/platform/core/TComponent.h>
#include <zel/platform/core/TComponentList.h>

#include <QPointer>
#include <gtest/gtest.h>

using namespace zel;

TEST(ComponentList, DropsAMemberFreedElsewhere)
{
    for (bool owns : {true, false}) {
        TComponentList list(owns);
        auto *a = new TComponent(nullptr);
        auto *b = new TComponent(nullptr);
        list.Add(a);
        list.Add(b);
        // The same component is in twice, so freeing it must remove both entries: three become
        // one.
        list.Add(a);
        delete a;
        ASSERT_EQ(list.Count(), 1) << "owns=" << owns;
        EXPECT_EQ(list.Items(0), b);
        if (!owns)
            delete b;
    }
}

TEST(ComponentList, OwningListFreesMembersLastToFirstAndOnDelete)
{
    QStringList freed;
    {
        TComponentList list(true);
        for (const char *name : {"A", "B", "C"}) {
            auto *component = new TComponent(nullptr);
            component->SetName(QString::fromLatin1(name));
            // The signal comes from the QObject destructor, when the TComponent part is already
            // gone, so the lambda carries the name instead of asking the object.
            QObject::connect(component, &QObject::destroyed,
                             [&freed, name] { freed.append(QString::fromLatin1(name)); });
            list.Add(component);
        }
        list.Delete(1);
        EXPECT_EQ(freed, QStringList{"B"});
    }
    // B went first through Delete; the remaining A and C then go from the end.
    EXPECT_EQ(freed, (QStringList{"B", "C", "A"}));
}

TEST(ComponentList, NonOwningListAndExtractLeaveMembersAlive)
{
    auto *a = new TComponent(nullptr);
    QPointer<TComponent> alive(a);
    {
        TComponentList list(false);
        list.Add(a);
    }
    ASSERT_TRUE(alive);
    {
        TComponentList list(true);
        list.Add(a);
        // Extract hands the component back and removes its entry without freeing it, even from an
        // owning list.
        EXPECT_EQ(list.Extract(a), a);
        EXPECT_EQ(list.Count(), 0);
    }
    ASSERT_TRUE(alive);
    delete a;
}

// Freeing the first entry found must also remove the other, or the list would delete the same
// object twice.
TEST(ComponentList, MemberTwiceInAnOwningListIsFreedOnce)
{
    auto *a = new TComponent(nullptr);
    int destroyed = 0;
    QObject::connect(a, &QObject::destroyed, [&destroyed] { ++destroyed; });
    {
        TComponentList list(true);
        list.Add(a);
        list.Add(a);
    }
    EXPECT_EQ(destroyed, 1);
}

TEST(ComponentList, IndexesAreChecked)
{
    TComponentList list(false);
    EXPECT_THROW(list.Items(0), EListError);
    EXPECT_THROW(list.Delete(-1), EListError);
    // In an empty list the one valid place to insert is 0, so 1 is refused.
    EXPECT_THROW(list.Insert(1, nullptr), EListError);
}
