#include <zel/platform/core/ClassRegistry.h>
#include <zel/tools/ZELTools.h>

#include <gtest/gtest.h>

using namespace zel;

// Nothing in this program refers to the registration: it must have run at start-up all the same.
TEST(ZELToolsRegistration, BothClassesAreRegisteredAtStartListFirst)
{
    EXPECT_EQ(GetClass(QStringLiteral("KQListComponents")), &KQListComponents::staticMetaObject);
    EXPECT_EQ(GetClass(QStringLiteral("KQTextFile")), &KQTextFile::staticMetaObject);
    const QList<TComponentClass> order = RegisteredClasses();
    const qsizetype list = order.indexOf(&KQListComponents::staticMetaObject);
    const qsizetype log = order.indexOf(&KQTextFile::staticMetaObject);
    ASSERT_GE(list, 0);
    EXPECT_LT(list, log);
}
