// The screen fit: which screens leave the window as it is (exactly 1) and how far the
// others scale it down, for the trainer's 1152 x 650 window under the frames of the
// window managers measured.
#include <gtest/gtest.h>

#include <string>

#include "platform/forms/ScreenFit.h"
#include "platform/x11/FrameEstimate.h"

namespace {

constexpr int kOuterWidth = 1152;
constexpr int kOuterHeight = 650;

constexpr WindowFrame kNoFrame{};
constexpr WindowFrame kOpenbox{1, 1, 20, 1};
constexpr WindowFrame kMutter{0, 0, 37, 0};
constexpr WindowFrame kIcewm{5, 5, 24, 5};
constexpr WindowFrame kXfwm4{5, 5, 29, 5};
constexpr WindowFrame kMarco{3, 3, 23, 3};

// The window's size on the screen at a fit: the client scaled, the frame as it is.
int OnScreen(const ScreenFit& fit, int outer, int frame)
{
    return fit.Apply(outer - frame) + frame;
}

struct Case {
    const char* screen;
    int areaWidth, areaHeight;
    WindowFrame frame;
    int num, den; // the fit expected; 1 / 1 for a screen that holds the window
};

const Case kCases[] = {
    // Screens that hold the window: nothing changes.
    {"1152x864, the switched mode", 1152, 864, kOpenbox, 1, 1},
    {"1152x864 with a 30-pixel panel", 1152, 834, kMutter, 1, 1},
    {"1600x1200", 1600, 1200, kOpenbox, 1, 1},
    {"1280x1024 without a 1152x864 mode", 1280, 1024, FrameEstimate(), 1, 1},
    {"exactly the window's size", 1152, 650, kNoFrame, 1, 1},
    // One pixel short along either axis is enough to scale.
    {"one pixel too narrow", 1151, 864, kNoFrame, 1151, 1152},
    {"one pixel too low", 1600, 649, kNoFrame, 649, 650},
    // Narrower screens: the width decides.
    {"1024x768, no window manager", 1024, 768, kNoFrame, 1024, 1152},
    {"1024x768 under openbox", 1024, 768, kOpenbox, 1022, 1150},
    {"1024x768, the frame estimated", 1024, 768, FrameEstimate(), 1012, 1140},
    {"1024x600 under mutter", 1024, 600, kMutter, 1024, 1152},
    {"800x600, the frame estimated", 800, 600, FrameEstimate(), 788, 1140},
    // A panel that leaves less height than the width allows: the height decides.
    {"1024x600 less a 60-pixel panel, under mutter", 1024, 540, kMutter, 503, 613},
    // Too small to be read when scaled to fit: half size at least.
    {"640x200", 640, 200, kNoFrame, 1, 2},
    {"320x240", 320, 240, kOpenbox, 1, 2},
    {"a frame taller than the screen", 1024, 30, kMutter, 1, 2},
    // A work area that could not be read leaves the window as it is.
    {"no area", 0, 0, kOpenbox, 1, 1},
    {"a negative area", -1024, 768, kOpenbox, 1, 1},
    // A frame as large as the window is nobody's: fitted as if there were none.
    {"a frame wider than the window", 1024, 768, WindowFrame{600, 600, 20, 1}, 1024, 1152},
};

TEST(ScreenFit, EachScreenGetsItsFit)
{
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.screen);
        const ScreenFit fit = FitWindowToArea(c.areaWidth, c.areaHeight, c.frame, kOuterWidth, kOuterHeight);
        EXPECT_EQ(fit.Num * c.den, c.num * fit.Den) << fit.Num << "/" << fit.Den;
        EXPECT_EQ(fit.Scales(), c.num != c.den);
    }
}

// At a fit of 1 every stored value stands: no rounding through another fraction.
TEST(ScreenFit, AFitOfOneChangesNoValue)
{
    const ScreenFit fit = FitWindowToArea(1152, 864, kOpenbox, kOuterWidth, kOuterHeight);
    ASSERT_FALSE(fit.Scales());
    for (int v : {-19, -1, 0, 1, 5, 545, 1136, 1152, 32767}) EXPECT_EQ(fit.Apply(v), v);
}

// A scaled window, frame included, fits its area, and is the largest that does: a
// fit one step larger would not fit along the axis that decided it.
TEST(ScreenFit, AScaledWindowFillsItsAreaAlongOneAxis)
{
    for (const Case& c : kCases) {
        if (c.num == c.den || c.num * 2 == c.den || c.areaWidth <= 0) continue;
        SCOPED_TRACE(c.screen);
        const ScreenFit fit = FitWindowToArea(c.areaWidth, c.areaHeight, c.frame, kOuterWidth, kOuterHeight);
        const int frameWidth = c.frame.Left + c.frame.Right >= kOuterWidth ? 0 : c.frame.Left + c.frame.Right;
        const int frameHeight = c.frame.Top + c.frame.Bottom;
        const int width = OnScreen(fit, kOuterWidth, frameWidth);
        const int height = OnScreen(fit, kOuterHeight, frameHeight);
        EXPECT_LE(width, c.areaWidth);
        EXPECT_LE(height, c.areaHeight);
        EXPECT_TRUE(width == c.areaWidth || height == c.areaHeight) << width << "x" << height;
    }
}

// The estimated frame is no smaller than the frames of the managers measured, so a
// window fitted with it fits under each of them.
TEST(ScreenFit, AWindowFittedWithTheEstimateFitsUnderEveryMeasuredFrame)
{
    for (const WindowFrame& real : {kNoFrame, kOpenbox, kMutter, kIcewm, kXfwm4, kMarco}) {
        for (const auto& [width, height] : {std::pair{1024, 768}, {1024, 600}, {800, 600}}) {
            SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height) + ", frame " +
                         std::to_string(real.Left) + "/" + std::to_string(real.Top));
            const ScreenFit fit = FitWindowToArea(width, height, FrameEstimate(), kOuterWidth, kOuterHeight);
            EXPECT_LE(OnScreen(fit, kOuterWidth, real.Left + real.Right), width);
            EXPECT_LE(OnScreen(fit, kOuterHeight, real.Top + real.Bottom), height);
        }
    }
}

} // namespace
