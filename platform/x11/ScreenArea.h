// The part of the primary display that the window may take while the program runs.
#pragma once

#include "platform/x11/PrimaryArea.h"

// The primary display's work area (the EWMH _NET_WORKAREA of the current desktop, which
// leaves out panels and docks, narrowed to the primary display) as it will be while the
// program runs: where the display offers a mode of modeWidth x modeHeight (window
// pixels), the program switches to it, and the area is that size less the panels'
// share of the display now; elsewhere it is the area of now. Without a window manager
// there is no work area, and the whole display counts. False where the program does not
// draw on X11 or the display cannot be read.
bool RunningScreenArea(int modeWidth, int modeHeight, ScreenRect& area);
