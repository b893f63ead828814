#include "platform/x11/DisplayProbe.h"

#include "platform/x11/X11Session.h"

// The connection stays open for the display calls that follow.
bool CanOpenXDisplay()
{
    X11Session session;
    return static_cast<bool>(session);
}

unsigned long RootVisualOfFewColours()
{
    X11Session session;
    if (!session) return 0;
    Display* dpy = session.display();
    const int screen = DefaultScreen(dpy);
    // Qt paints every visual of 15 bits and more in its own way.
    if (DefaultDepth(dpy, screen) >= 15) return 0;
    return XVisualIDFromVisual(DefaultVisual(dpy, screen));
}
