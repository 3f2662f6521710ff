#include <zel/platform/ui/private/GuardedApplication.h>

#include <gtest/gtest.h>

// Every test program runs inside the application class of our programs, with a real event loop
// and its last line of defence against exceptions. Without a display of their own they use the
// offscreen platform, with a screen set up like a real one (96 dpi, no window frames), so
// geometry matches what a user sees.
int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" ZEL_TEST_SUPPORT_DIR "/offscreen.json");
    zel::GuardedApplication application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
