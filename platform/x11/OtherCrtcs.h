// The CRTCs beside one of them, read on an Xlib connection. Private to the platform
// layer, like X11Session.h.
#pragma once

#include <vector>

#include "platform/x11/X11Session.h"

struct OtherCrtc {
    int x = 0, y = 0;
    int width = 0, height = 0;
    bool active = false; // it shows a mode
    int outputs = 0;
};

// Every CRTC of `resources` but `except`, in their order; a CRTC the server gives no
// answer for is left out.
std::vector<OtherCrtc> OtherCrtcs(X11Session& session, const XRRScreenResources* resources, RRCrtc except);
