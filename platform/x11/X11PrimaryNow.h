// The primary display as the kept X connection shows it, read at most once per turn of
// the GUI thread's event loop.
//
// One step of the program asks several questions of the display at once: the size
// before the switch, whether a switch is possible, the size to centre the window on.
// Nothing but the program itself could change the answers between them without the
// loop seeing an event, so they share one reading; a mode change of the program's own
// drops it (X11ForgetPrimary). Without an event loop every call reads afresh.
//
// Private to the platform layer, like X11Session.h.
#pragma once

#include <utility>
#include <vector>

struct X11PrimaryState {
    // The primary output's CRTC size, else the root window's, in device pixels.
    unsigned width = 0;
    unsigned height = 0;
    // An active primary output (RandR 1.2 or later), with the sizes on the screen of the
    // modes it offers (rotation applied), in device pixels.
    bool hasOutput = false;
    std::vector<std::pair<unsigned, unsigned>> modeSizes;
};

struct ScreenScale;

// True when the primary output offers a mode of width x height window pixels.
bool OffersWindowSize(const X11PrimaryState& state, int width, int height, const ScreenScale& scale);

// nullptr when the server does not answer.
const X11PrimaryState* X11PrimaryNow();
void X11ForgetPrimary();
