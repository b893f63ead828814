#include "platform/x11/DisplayConnectionWatch.h"

#include <cstdio>
#include <cstdlib>

#include <QGuiApplication>
#include <xcb/xcb.h>

namespace {

// Qt's own connection; valid while the application object lives (Qt exits without
// closing it, and closes it when the application object is destroyed).
xcb_connection_t* watched = nullptr;

void ReportLostConnection()
{
    if (!watched || !xcb_connection_has_error(watched)) return;
    const char* name = std::getenv("DISPLAY");
    std::fprintf(stderr, "kepler: lost the connection to the X display \"%s\"\n", name ? name : "");
    std::fflush(stderr);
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
