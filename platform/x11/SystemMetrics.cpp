// GetSystemMetrics: the screen's size, asked of the X server, in the window's own pixels.
//
// Qt's QScreen and Xlib's DisplayWidth both lag behind a mode switch (they learn of it
// from events that the event loop has not seen yet), and the size saved at start-up and
// the placement right after the switch need the size the server has now. So the size
// is read on the process's kept connection, once per turn of the event loop and again
// after a switch of the program's own (X11PrimaryNow.h). The server counts device
// pixels; the window is laid out and placed in its own pixels, which Qt scales by the
// screen's device pixel ratio, so the size is divided by that ratio (at scale 1 it is
// the server's size unchanged).
#include "platform/x11/WinApi.h"
#include "platform/x11/X11GuiPlatform.h"
#include "platform/x11/X11PrimaryNow.h"

int GetSystemMetrics(int index)
{
    if (index != SM_CXSCREEN && index != SM_CYSCREEN) return 0;
    const ScreenScale scale = PrimaryScreenScale();

    if (X11ServerIsOurs()) {
        if (const X11PrimaryState* primary = X11PrimaryNow())
            return scale.ToWindowPixels(index == SM_CXSCREEN ? primary->width : primary->height);
    }
    int width = 0;
    int height = 0;
    if (X11QtScreenSize(width, height)) return scale.ToWindowPixels(index == SM_CXSCREEN ? width : height);
    return 0;
}
