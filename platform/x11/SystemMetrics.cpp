// GetSystemMetrics: the screen's size, asked of the X server at the moment of the call,
// in the window's own pixels.
//
// Qt's QScreen and Xlib's DisplayWidth both lag behind a mode switch (they learn of it
// from events that the event loop has not seen yet), and the size saved at start-up and
// the placement right after the switch need the size the server has now. So each call
// asks the server by a round trip on the process's kept connection (X11Session), which
// costs well under a millisecond on a local server. The server counts device pixels; the
// window is laid out and placed in its own pixels, which Qt scales by the screen's device
// pixel ratio, so the size is divided by that ratio (at scale 1 it is the server's size
// unchanged).
#include "platform/x11/WinApi.h"
#include "platform/x11/X11GuiPlatform.h"
#include "platform/x11/X11Session.h"

int GetSystemMetrics(int index)
{
    if (index != SM_CXSCREEN && index != SM_CYSCREEN) return 0;
    const ScreenScale scale = PrimaryScreenScale();

    if (X11ServerIsOurs()) {
        X11Session session;
        unsigned width = 0;
        unsigned height = 0;
        if (session && X11PrimarySize(session, width, height))
            return scale.ToWindowPixels(index == SM_CXSCREEN ? width : height);
    }
    int width = 0;
    int height = 0;
    if (X11QtScreenSize(width, height)) return scale.ToWindowPixels(index == SM_CXSCREEN ? width : height);
    return 0;
}
