// The CRTCs beside one of them, asked over xcb all at once: one round trip, not one per
// CRTC (Xorg's dummy driver has sixteen). Private to the platform layer; OtherCrtcs.h
// asks the same on an Xlib connection.
#pragma once

#include <vector>

#include <xcb/randr.h>

struct OtherCrtc {
    int x = 0, y = 0;
    int width = 0, height = 0;
    bool active = false; // it shows a mode
    int outputs = 0;
};

// Every CRTC of the `count` in `crtcs` but `except`, in their order, asked with the
// resources' configuration time stamp; a CRTC the server gives no answer for is left out.
std::vector<OtherCrtc> OtherCrtcsOverXcb(xcb_connection_t* c, const xcb_randr_crtc_t* crtcs, int count,
                                         xcb_timestamp_t config, xcb_randr_crtc_t except);
