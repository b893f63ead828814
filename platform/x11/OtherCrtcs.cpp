// A server may have a dozen CRTCs (Xorg's dummy driver has sixteen), and Xlib's
// XRRGetCrtcInfo is one round trip each, while the window is being placed or the display
// switch holds the server grabbed. Through xcb on the same connection every question
// leaves at once and the answers come back together. libX11-xcb, which gives the xcb
// side of an Xlib connection, is Qt's and is loaded with its X11 platform; it is looked
// up, not linked, and where it is not loaded the questions go one by one through Xlib.
#include "platform/x11/OtherCrtcs.h"

#include <cstdlib>

#include <dlfcn.h>
#include <xcb/randr.h>

std::vector<OtherCrtc> OtherCrtcsOverXcb(xcb_connection_t* c, const xcb_randr_crtc_t* crtcs, int count,
                                         xcb_timestamp_t config, xcb_randr_crtc_t except)
{
    std::vector<xcb_randr_get_crtc_info_cookie_t> asked;
    for (int i = 0; i < count; ++i)
        if (crtcs[i] != except) asked.push_back(xcb_randr_get_crtc_info(c, crtcs[i], config));
    std::vector<OtherCrtc> others;
    for (const xcb_randr_get_crtc_info_cookie_t& cookie : asked) {
        // The error is taken here, as XRRGetCrtcInfo takes it: on an Xlib connection the
        // session would count it as a failed request, and on xcb's own it would wait in
        // the event queue.
        xcb_generic_error_t* error = nullptr;
        xcb_randr_get_crtc_info_reply_t* info = xcb_randr_get_crtc_info_reply(c, cookie, &error);
        std::free(error);
        if (info)
            others.push_back({info->x, info->y, info->width, info->height, info->mode != XCB_NONE,
                              xcb_randr_get_crtc_info_outputs_length(info)});
        std::free(info);
    }
    return others;
}

namespace {

xcb_connection_t* XcbSideOf(Display* display)
{
    using XcbOfDisplay = xcb_connection_t* (*)(Display*);
    static const XcbOfDisplay xcbOf = [] {
        // Qt's plugin keeps the symbols of what it loads to itself: the library is found
        // by its name among the loaded ones, and never loaded here.
        void* library = dlopen("libX11-xcb.so.1", RTLD_LAZY | RTLD_NOLOAD);
        return library ? reinterpret_cast<XcbOfDisplay>(dlsym(library, "XGetXCBConnection")) : nullptr;
    }();
    return xcbOf ? xcbOf(display) : nullptr;
}

std::vector<OtherCrtc> AskedTogether(xcb_connection_t* c, const XRRScreenResources* resources, RRCrtc except)
{
    // RRCrtc is an Xlib XID (unsigned long), xcb's CRTC a 32-bit id.
    std::vector<xcb_randr_crtc_t> ids;
    for (int i = 0; i < resources->ncrtc; ++i) ids.push_back(static_cast<xcb_randr_crtc_t>(resources->crtcs[i]));
    return OtherCrtcsOverXcb(c, ids.data(), static_cast<int>(ids.size()),
                             static_cast<xcb_timestamp_t>(resources->configTimestamp),
                             static_cast<xcb_randr_crtc_t>(except));
}

std::vector<OtherCrtc> AskedOneByOne(Display* display, const XRRScreenResources* resources, RRCrtc except)
{
    std::vector<OtherCrtc> crtcs;
    for (int i = 0; i < resources->ncrtc; ++i) {
        if (resources->crtcs[i] == except) continue;
        XRRCrtcInfo* info = XRRGetCrtcInfo(display, const_cast<XRRScreenResources*>(resources), resources->crtcs[i]);
        if (!info) continue;
        crtcs.push_back({info->x, info->y, static_cast<int>(info->width), static_cast<int>(info->height),
                         info->mode != None, info->noutput});
        XRRFreeCrtcInfo(info);
    }
    return crtcs;
}

} // namespace

std::vector<OtherCrtc> OtherCrtcs(X11Session& session, const XRRScreenResources* resources, RRCrtc except)
{
    if (xcb_connection_t* c = XcbSideOf(session.display())) return AskedTogether(c, resources, except);
    return AskedOneByOne(session.display(), resources, except);
}
