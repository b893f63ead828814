/*
 * Tests for a reachable X server by briefly opening a connection.
 */
#include "platform/DisplayProbe.h"

#include <X11/Xlib.h>

bool CanOpenXDisplay()
{
    Display* display = XOpenDisplay(nullptr);
    if (!display) return false;
    XCloseDisplay(display);
    return true;
}
