// Behaviour tests run the real window on Qt's offscreen platform, started the same way
// the program starts it.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "FormFixture.h"
#include "platform/accessibility/AssistiveTechnology.h"
#include "platform/forms/ScreenFit.h"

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
    // KEPLER_TEST_SCREEN_FIT=num/den runs the suites in a window fitted to a small screen
    // (see tests/CMakeLists.txt).
    if (const QByteArray fit = qgetenv("KEPLER_TEST_SCREEN_FIT"); !fit.isEmpty()) {
        const QList<QByteArray> parts = fit.split('/');
        bool numOk = false, denOk = false;
        const int num = parts.value(0).toInt(&numOk);
        const int den = parts.value(1).toInt(&denOk);
        if (parts.size() != 2 || !numOk || !denOk || num <= 0 || den <= 0) {
            std::fprintf(stderr, "KEPLER_TEST_SCREEN_FIT must be num/den, not %s\n", fit.constData());
            return 1;
        }
        SetScreenFitForTesting({num, den});
    }
    return RUN_ALL_TESTS();
}
