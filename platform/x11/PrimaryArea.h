// Where the primary display stands in the root window: the rectangle that the window is
// centred on, and that a window has to fit into to be seen whole.
#pragma once

struct ScreenRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

// The primary output's rectangle in the root window (the RandR primary, else the first
// active output: the output the display mode switch changes), narrowed to the part that
// every output mirroring it shows too (an output whose picture starts at the same
// place), in the window's own pixels. False without RandR 1.2, without an active output,
// and where the program does not draw on that X server; the caller then takes the
// screen's size at (0, 0).
bool PrimaryDisplayArea(ScreenRect& area);
