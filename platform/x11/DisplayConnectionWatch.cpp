#include "platform/x11/DisplayConnectionWatch.h"

#include <cstdio>
#include <cstdlib>

#include <QGuiApplication>
#include <xcb/xcb.h>

#include "platform/text/ProcessEnd.h"
#include "platform/x11/ModeRestore.h"

namespace {

// Qt's own connection; valid while the application object lives (Qt exits without
// closing it, and closes it when the application object is destroyed).
xcb_connection_t* watched = nullptr;

void ReportLostConnection()
{
    if (!watched || !xcb_connection_has_error(watched)) return;
    // The server may live on, with only this connection gone (xkill): the restore
    // thread puts the mode back over a connection of its own.
    ModeRestoreLeave();
    const char* name = std::getenv("DISPLAY");
    std::fprintf(stderr, "kepler: lost the connection to the X display \"%s\"\n", name ? name : "");
    // Nothing else: the rest of the exit (Qt's and the libraries' clean-up, with their
    // own complaints about the broken connection) has nothing left to save.
    std::fflush(nullptr);
    EndProcessNow(1);
}

} // namespace

void WatchDisplayConnection()
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11) return; // not on X11
    static const bool registered = std::atexit(ReportLostConnection) == 0;
    if (registered) watched = x11->connection();
}

void StopWatchingDisplayConnection()
{
    watched = nullptr;
}
