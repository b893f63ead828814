// Behaviour tests run the real window on Qt's offscreen platform, started the same way
// the program starts it.
#include <gtest/gtest.h>

#include <cstdlib>

#include "FormFixture.h"
#include "platform/accessibility/AssistiveTechnology.h"

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    ::testing::InitGoogleTest(&argc, argv);
    PlatformStartup platform(argc, argv);
    if (!platform.Ok()) return 1;
    // An error box that a test does not expect fails that test instead of waiting for a
    // click; tests of the box itself put the real one back.
    InstallUnexpectedErrorBoxCheck();
    // The suites run the same whatever the desktop's accessibility settings; the tests of
    // keyboard access turn it on themselves.
    SetAssistiveTechnologyForTesting(false);
    return RUN_ALL_TESTS();
}
