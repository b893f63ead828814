#include "platform/x11/ScreenArea.h"

#include <algorithm>

#include "platform/x11/X11GuiPlatform.h"
#include "platform/x11/X11OwnWindows.h"
#include "platform/x11/X11PrimaryNow.h"

namespace {

// The panels' share of the display: how far the work area keeps off each of its edges.
struct Insets {
    int left = 0, top = 0, right = 0, bottom = 0;
};

Insets InsetsOf(const ScreenRect& display, const ScreenRect& work)
{
    const int left = std::max(display.left, work.left);
    const int top = std::max(display.top, work.top);
    const int right = std::min(display.left + display.width, work.left + work.width);
    const int bottom = std::min(display.top + display.height, work.top + work.height);
    // A work area that misses the display altogether says nothing about it.
    if (right <= left || bottom <= top) return {};
    return {left - display.left, top - display.top, display.left + display.width - right,
            display.top + display.height - bottom};
}

} // namespace

bool RunningScreenArea(int modeWidth, int modeHeight, ScreenRect& area)
{
    if (!X11ServerIsOurs()) return false;
    ScreenRect display;
    if (!PrimaryDisplayArea(display)) return false;
    const ScreenScale scale = PrimaryScreenScale();
    Insets insets;
    if (int left = 0, top = 0, width = 0, height = 0; X11WindowManagerRuns() && X11WorkArea(left, top, width, height)) {
        const ScreenRect work{scale.ToWindowPixels(left), scale.ToWindowPixels(top), scale.ToWindowPixels(width),
                              scale.ToWindowPixels(height)};
        insets = InsetsOf(display, work);
    }
    if (const X11PrimaryState* now = X11PrimaryNow(); now && OffersWindowSize(*now, modeWidth, modeHeight, scale)) {
        // A mirror that shows less than the primary output keeps its size through the
        // switch; what both show is the smaller of the two.
        const int nowWidth = scale.ToWindowPixels(now->width);
        const int nowHeight = scale.ToWindowPixels(now->height);
        display.width = display.width < nowWidth ? std::min(modeWidth, display.width) : modeWidth;
        display.height = display.height < nowHeight ? std::min(modeHeight, display.height) : modeHeight;
    }
    area = {display.left + insets.left, display.top + insets.top,
            std::max(0, display.width - insets.left - insets.right),
            std::max(0, display.height - insets.top - insets.bottom)};
    return area.width > 0 && area.height > 0;
}
