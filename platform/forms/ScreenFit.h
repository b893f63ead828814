// The screen fit: how much the whole window is scaled down where the screen it runs on
// cannot hold it whole (no mode of the size the program switches to, a small work area).
//
// The window's outer size stands for the client area inside the window manager's frame
// plus that frame; scaling the client and leaving the frame as the manager draws it, the
// window takes fit * (outer - frame) + frame on the screen. The fit is decided once, before
// the window is built, and is exactly 1 wherever the window fits as it stands: then no
// position, size or pixel differs from an unscaled window.
#pragma once

#include "platform/x11/PrimaryArea.h"

struct ScreenFit {
    int Num = 1, Den = 1; // every stored position, size and font size times Num / Den
    bool Scales() const { return Num != Den; }
    int Apply(int v) const;
};

// The manager's frame around the client area (platform/x11/FrameEstimate.h, with the
// frame assumed before a manager has framed the window).
struct WindowFrame;

// The fit of a window of outerWidth x outerHeight (frame included) to an area of
// areaWidth x areaHeight: 1 when it fits; else the largest fit at which
// fit * (outer - frame) + frame fits along both axes, never below kSmallestFit (a window
// smaller than that would be unreadable; on such a screen part of it stays off).
// Sizes of 0 or less (an area that could not be read) give 1.
constexpr ScreenFit kSmallestFit{1, 2};
ScreenFit FitWindowToArea(int areaWidth, int areaHeight, const WindowFrame& frame, int outerWidth, int outerHeight);

// The fit that the program's window is built with, and the area it was fitted to.
const ScreenFit& ScreenFitNow();
// The area that ScreenFitNow fits the window into; false where the fit is 1 or the
// area was not read.
bool FittedArea(ScreenRect& area);

// Decides the fit once per process, from the primary display's work area as it will be
// while the program runs: after a switch to modeWidth x modeHeight where the display
// offers that mode, as it is now where it does not. Later calls keep the first decision.
// Where the program does not draw on X11 (the offscreen platform of the tests) the fit
// is 1.
void DecideScreenFit(int outerWidth, int outerHeight, int modeWidth, int modeHeight);

// Puts a fit in place for the tests of scaled windows (a fit of 1 puts the unscaled
// window back), with the area to place the window in (an area of width 0: none).
void SetScreenFitForTesting(ScreenFit fit, ScreenRect area = {});
