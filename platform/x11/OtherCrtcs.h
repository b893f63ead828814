// The CRTCs beside one of them, read on an Xlib connection. Private to the platform
// layer, like X11Session.h.
#pragma once

#include <vector>

#include "platform/x11/OtherCrtcsXcb.h"
#include "platform/x11/X11Session.h"

// Every CRTC of `resources` but `except`, in their order; a CRTC the server gives no
// answer for is left out.
std::vector<OtherCrtc> OtherCrtcs(X11Session& session, const XRRScreenResources* resources, RRCrtc except);
