#include "platform/x11/DisplayProbe.h"

#include <strings.h>

#include <string>

#include "platform/x11/X11GuiPlatform.h"
#include "platform/x11/X11Session.h"

#include <X11/Xatom.h>

namespace {

// One property of a window, of the given type and format; empty when it is not there.
std::string WindowProperty(Display* display, Window window, Atom name, Atom type, int format, long length)
{
    Atom actualType = 0;
    int actualFormat = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    std::string value;
    if (XGetWindowProperty(display, window, name, 0, length, False, type, &actualType, &actualFormat, &count,
                           &after, &data) == Success &&
        actualType == type && actualFormat == format && data)
        value.assign(reinterpret_cast<const char*>(data), count * (format == 32 ? sizeof(long) : 1));
    if (data) XFree(data);
    return value;
}

// The window that a _NET_SUPPORTING_WM_CHECK property names, or 0.
Window CheckWindowOf(Display* display, Window window, Atom check)
{
    const std::string value = WindowProperty(display, window, check, XA_WINDOW, 32, 1);
    return value.size() == sizeof(long) ? static_cast<Window>(*reinterpret_cast<const unsigned long*>(value.data()))
                                        : 0;
}

// The window manager's name, read the way the EWMH tells a client to: the root window's
// _NET_SUPPORTING_WM_CHECK names a child window of the manager's that names itself in
// the same property (so a stale property of a manager that has gone is not believed),
// and that window's _NET_WM_NAME is the manager's name.
std::string WindowManagerName(X11Session& session)
{
    Display* display = session.display();
    char* names[] = {const_cast<char*>("_NET_SUPPORTING_WM_CHECK"), const_cast<char*>("_NET_WM_NAME"),
                     const_cast<char*>("UTF8_STRING")};
    Atom atoms[3] = {};
    if (!XInternAtoms(display, names, 3, False, atoms)) return {};
    const Window manager = CheckWindowOf(display, DefaultRootWindow(display), atoms[0]);
    if (manager == 0 || CheckWindowOf(display, manager, atoms[0]) != manager) return {};
    std::string name = WindowProperty(display, manager, atoms[1], atoms[2], 8, 64);
    // Every request above was answered; a manager window that went away meanwhile is a
    // recorded error, not a name.
    return session.Failed() ? std::string() : name;
}

// Whether a window manager runs, read from the root window's attributes: one that frames
// windows redirects the root's substructure; only one client can, and ICCCM has every
// window manager do it.
bool RedirectsSubstructure(const XWindowAttributes& root)
{
    return (root.all_event_masks & SubstructureRedirectMask) != 0;
}

} // namespace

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
    XWindowAttributes root{};
    if (!XGetWindowAttributes(session.display(), DefaultRootWindow(session.display()), &root) || !session.Sync())
        return true;
    return RedirectsSubstructure(root);
}

bool WindowManagerIgnoresMotifFunctions()
{
    if (!X11ServerIsOurs()) return false;
    X11Session session;
    if (!session) return false;
    return strcasecmp(WindowManagerName(session).c_str(), "Openbox") == 0;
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

bool WindowWaitsForWindowManager(unsigned long window)
{
    if (!X11ServerIsOurs() || window == 0) return false;
    X11Session session;
    if (!session) return false;
    Display* dpy = session.display();
    XWindowAttributes root{};
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(dpy, DefaultRootWindow(dpy), &root) || !XGetWindowAttributes(dpy, window, &attributes) ||
        !session.Sync())
        return false;
    return RedirectsSubstructure(root) && attributes.map_state == IsUnmapped;
}

bool MapWindowAtServer(unsigned long window)
{
    if (!X11ServerIsOurs() || window == 0) return false;
    X11Session session;
    if (!session) return false;
    XMapWindow(session.display(), window);
    return session.Sync();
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
