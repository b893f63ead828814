#include "platform/x11/DisplayProbe.h"

#include "platform/x11/X11GuiPlatform.h"
#include "platform/x11/X11Session.h"

// The connection stays open for the display calls that follow.
bool CanOpenXDisplay()
{
    X11Session session;
    return static_cast<bool>(session);
}

bool WindowManagerMayFrame()
{
    if (!X11ServerIsOurs()) return true;
    X11Session session;
    if (!session) return true;
    // A window manager that frames windows redirects the root's substructure: only one
    // client can, and ICCCM has every window manager do it.
    XWindowAttributes root{};
    if (!XGetWindowAttributes(session.display(), DefaultRootWindow(session.display()), &root) || !session.Sync())
        return true;
    return (root.all_event_masks & SubstructureRedirectMask) != 0;
}

bool WithdrawWindowAtServer(unsigned long window)
{
    if (!X11ServerIsOurs() || window == 0) return false;
    X11Session session;
    if (!session) return false;
    Display* dpy = session.display();
    const Window root = DefaultRootWindow(dpy);
    XUnmapWindow(dpy, window);
    XEvent unmap{};
    unmap.xunmap.type = UnmapNotify;
    unmap.xunmap.event = root;
    unmap.xunmap.window = window;
    unmap.xunmap.from_configure = False;
    XSendEvent(dpy, root, False, SubstructureRedirectMask | SubstructureNotifyMask, &unmap);
    // Later requests on this connection (the display mode's) come after it anyway; the
    // session's end makes sure that it has been handled.
    return true;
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
