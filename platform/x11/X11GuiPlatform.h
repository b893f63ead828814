// What the Qt side knows, for the display calls that talk to X11 without including Qt.
#pragma once

#include "platform/text/PlainMaths.h"

// True when the display calls may use the X server that DISPLAY names: when Qt draws
// on X11, or when there is no GUI application object at all. Under Qt's offscreen or
// Wayland platforms that server is not the one the program shows its window on (or is
// XWayland, which fakes mode changes), so it must be left alone.
bool X11ServerIsOurs();

// The primary screen's size in device pixels as Qt has it; false without a GUI
// application object or without a screen.
bool X11QtScreenSize(int& width, int& height);

// How the window's own pixels relate to the device pixels that the display server
// counts. Qt scales every window by the primary screen's device pixel ratio (from
// Xft.dpi, QT_SCALE_FACTOR or QT_SCREEN_SCALE_FACTORS); the screen's size and the display
// mode are given to the program in the window's pixels, so that the placement and the
// mode switch meet the window in its own units.
struct ScreenScale {
    double Ratio = 1.0; // device pixels per window pixel

    int ToWindowPixels(long device) const
    {
        return static_cast<int>(RoundToLong(static_cast<double>(device) / Ratio));
    }
    unsigned ToDevicePixels(long window) const
    {
        const long device = RoundToLong(static_cast<double>(window) * Ratio);
        return device > 0 ? static_cast<unsigned>(device) : 0u;
    }
};

// The primary screen's scale now; 1 without a GUI application object or a screen.
ScreenScale PrimaryScreenScale();

// The number of the GUI thread's event-loop turn: it changes each time the loop waits
// for events or wakes up. False without an application object or event loop.
bool X11QtEventLoopTurn(unsigned long& turn);
