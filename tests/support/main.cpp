#include <QApplication>
#include <gtest/gtest.h>

// Every test program runs inside a real Qt application, so widget tests have an event loop.
int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
