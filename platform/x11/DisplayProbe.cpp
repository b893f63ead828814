#include "platform/x11/DisplayProbe.h"

#include "platform/x11/X11Session.h"

// The connection stays open for the display calls that follow.
bool CanOpenXDisplay()
{
    X11Session session;
    return static_cast<bool>(session);
}
