// ChangeDisplaySettingsA and GetSystemMetrics where there is no X server to talk to: they
// answer with a failure or 0 and print nothing. Also the arguments that never reach a
// server, and Qt's offscreen platform, where the size comes from Qt.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>

#include <cstdlib>
#include <optional>
#include <string>
#include <sys/stat.h>

#include "platform/x11/WinApi.h"

namespace {

DEVMODEA SizeRecord(DWORD width, DWORD height)
{
    DEVMODEA mode{};
    mode.dmSize = sizeof mode;
    mode.dmFields = DM_PELSWIDTH | DM_PELSHEIGHT;
    mode.dmPelsWidth = width;
    mode.dmPelsHeight = height;
    return mode;
}

// A display name with no server behind it: no socket for that number.
std::string UnusedDisplay()
{
    for (int n = 99; n < 1000; ++n) {
        struct stat info{};
        const std::string socket = "/tmp/.X11-unix/X" + std::to_string(n);
        if (stat(socket.c_str(), &info) != 0) return ":" + std::to_string(n);
    }
    return ":999";
}

// Sets DISPLAY for one test and puts the old value back.
class DisplayVariable {
public:
    explicit DisplayVariable(const std::optional<std::string>& value)
    {
        if (const char* old = std::getenv("DISPLAY")) saved_ = old;
        if (value) setenv("DISPLAY", value->c_str(), 1);
        else unsetenv("DISPLAY");
    }
    ~DisplayVariable()
    {
        if (saved_) setenv("DISPLAY", saved_->c_str(), 1);
        else unsetenv("DISPLAY");
    }
    DisplayVariable(const DisplayVariable&) = delete;
    DisplayVariable& operator=(const DisplayVariable&) = delete;

private:
    std::optional<std::string> saved_;
};

} // namespace

TEST(DisplayWithoutServer, FailsQuietly)
{
    const std::optional<std::string> displays[] = {std::nullopt, std::string(), UnusedDisplay(),
                                                   std::string("no-such-host-or-display")};
    for (const auto& display : displays) {
        SCOPED_TRACE(display ? "DISPLAY=" + *display : std::string("DISPLAY unset"));
        DisplayVariable variable(display);
        DEVMODEA mode = SizeRecord(1152, 864);

        ::testing::internal::CaptureStdout();
        ::testing::internal::CaptureStderr();
        const LONG result = ChangeDisplaySettingsA(&mode, 0);
        const int width = GetSystemMetrics(SM_CXSCREEN);
        const int height = GetSystemMetrics(SM_CYSCREEN);
        const std::string err = ::testing::internal::GetCapturedStderr();
        const std::string out = ::testing::internal::GetCapturedStdout();

        EXPECT_EQ(result, DISP_CHANGE_FAILED);
        EXPECT_EQ(width, 0);
        EXPECT_EQ(height, 0);
        EXPECT_EQ(err, "");
        EXPECT_EQ(out, "");
    }
}

// These are decided before any server is asked, so they hold with or without one.
TEST(DisplayArguments, AreCheckedBeforeAnyServer)
{
    DisplayVariable variable(UnusedDisplay());
    DEVMODEA good = SizeRecord(1152, 864);
    DEVMODEA truncated = good;
    truncated.dmSize = 100; // ends before dmPelsWidth

    struct Case {
        const char* what;
        DEVMODEA* mode;
        DWORD flags;
        LONG expected;
    } cases[] = {
        // Windows restores its stored mode; none is ever stored here, so nothing to do.
        {"null record, flags 0", nullptr, 0, DISP_CHANGE_SUCCESSFUL},
        {"CDS_UPDATEREGISTRY: nothing may be stored", &good, 0x01, DISP_CHANGE_BADFLAGS},
        {"CDS_TEST", &good, 0x02, DISP_CHANGE_BADFLAGS},
        {"CDS_FULLSCREEN", &good, 0x04, DISP_CHANGE_BADFLAGS},
        {"null record with flags", nullptr, 0x01, DISP_CHANGE_BADFLAGS},
        {"record too short for the size", &truncated, 0, DISP_CHANGE_BADPARAM},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ChangeDisplaySettingsA(c.mode, c.flags), c.expected);
    }
}

TEST(DisplayArguments, OnlyTheScreenSizeIndicesHaveMetrics)
{
    for (int index : {-1, 2, 3, 78, 79}) {
        SCOPED_TRACE(index);
        EXPECT_EQ(GetSystemMetrics(index), 0);
    }
}

// On Qt's offscreen platform the size is Qt's, and no mode is ever changed, whatever
// DISPLAY says: that server is not where the program's window is.
[[noreturn]] void OffscreenChild()
{
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("DISPLAY", UnusedDisplay().c_str(), 1);
    bool ok = false;
    bool quiet = false;
    {
        int argc = 1;
        char name[] = "display_offscreen";
        char* argv[] = {name, nullptr};
        QGuiApplication app(argc, argv);
        const QSize qt = QGuiApplication::primaryScreen()->geometry().size();
        DEVMODEA mode = SizeRecord(1152, 864);
        // Qt may warn about its own set-up; only what the calls print counts.
        ::testing::internal::CaptureStderr();
        ok = qt.width() > 0 && GetSystemMetrics(SM_CXSCREEN) == qt.width() &&
             GetSystemMetrics(SM_CYSCREEN) == qt.height() && ChangeDisplaySettingsA(&mode, 0) == DISP_CHANGE_FAILED;
        quiet = ::testing::internal::GetCapturedStderr().empty();
    }
    std::exit(ok && quiet ? 0 : 1);
}

// A fresh process, so the application object meets a clean environment.
TEST(DisplayOffscreen, TakesQtsScreenSizeAndSwitchesNothing)
{
    const std::string style = GTEST_FLAG_GET(death_test_style);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(OffscreenChild(), ::testing::ExitedWithCode(0), "");
    GTEST_FLAG_SET(death_test_style, style);
}
