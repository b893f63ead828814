// The primary display's area read on an Xlib connection, for the probes that run before
// Qt has one (private to the platform layer, like X11Session.h).
#pragma once

#include "platform/x11/PrimaryArea.h"
#include "platform/x11/X11Session.h"

// PrimaryDisplayArea's rectangle, in the display's pixels.
bool X11PrimaryArea(X11Session& session, ScreenRect& area);
