// The window manager's name, read the way the EWMH tells a client to: the root window's
// _NET_SUPPORTING_WM_CHECK names a child window of the manager's that names itself in
// the same property (so a stale property of a manager that has gone is not believed),
// and that window's _NET_WM_NAME is the manager's name.
#include "platform/x11/WindowManager.h"

#include <strings.h>

#include <string>

#include "platform/x11/X11GuiPlatform.h"
#include "platform/x11/X11Session.h"

#include <X11/Xatom.h>

namespace {

bool CheckWindowOf(Display* display, Window window, Atom check, Window& out)
{
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    const int status = XGetWindowProperty(display, window, check, 0, 1, False, XA_WINDOW, &type, &format,
                                          &count, &after, &data);
    const bool found = status == Success && type == XA_WINDOW && format == 32 && count == 1 && data;
    if (found) out = static_cast<Window>(*reinterpret_cast<unsigned long*>(data));
    if (data) XFree(data);
    return found;
}

std::string WindowManagerName(X11Session& session)
{
    Display* display = session.display();
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == 0) return {};
    Window manager = 0;
    Window self = 0;
    if (!CheckWindowOf(display, DefaultRootWindow(display), check, manager)) return {};
    if (!CheckWindowOf(display, manager, check, self) || self != manager) return {};

    const Atom name = XInternAtom(display, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    std::string result;
    if (XGetWindowProperty(display, manager, name, 0, 64, False, utf8, &type, &format, &count, &after, &data) ==
            Success &&
        type == utf8 && format == 8 && data)
        result.assign(reinterpret_cast<const char*>(data), count);
    if (data) XFree(data);
    if (!session.Sync()) return {};
    return result;
}

} // namespace

bool WindowManagerIgnoresMotifFunctions()
{
    if (!X11ServerIsOurs()) return false;
    X11Session session;
    if (!session) return false;
    return strcasecmp(WindowManagerName(session).c_str(), "Openbox") == 0;
}
