// X11Session: one trapped Xlib connection; X11Primary: the primary output and its CRTC.
#include "platform/x11/X11Session.h"

#include <X11/XKBlib.h>

#include <cstdlib>
#include <string>

#include "platform/x11/StandardErrorMuted.h"

namespace {

// The innermost live session. Sessions run on the GUI thread only, one call at a time;
// the chain through outer_ keeps a nested one (should it ever happen) from losing errors.
X11Session* current = nullptr;

// One connection serves every call of the process: opening one costs a round trip to the
// server and an authority lookup, and start-up asks for the screen's size several times.
// It is opened again when DISPLAY names another server or the connection broke.
Display* shared = nullptr;
std::string sharedName;
bool sharedBroken = false;
unsigned long sharedOpenings = 0;

// The display calls never read the keyboard: without the keyboard extension Xlib skips
// its two questions to the server at the opening. The switch is process-wide and read
// only while a connection opens, so it is put back at once, for the connections that
// others (Qt) open later.
Display* OpenWithoutKeyboard()
{
    XkbIgnoreExtension(True);
    const StandardErrorMuted quiet; // a refusal is told in the caller's own words
    Display* display = XOpenDisplay(nullptr);
    XkbIgnoreExtension(False);
    return display;
}

Display* SharedDisplay(bool& opened)
{
    opened = false;
    const char* name = std::getenv("DISPLAY");
    const std::string wanted = name ? name : "";
    if (shared && (sharedBroken || wanted != sharedName)) {
        // A broken connection is left as it is: closing it would only fail again.
        if (!sharedBroken) XCloseDisplay(shared);
        shared = nullptr;
    }
    if (!shared) {
        shared = OpenWithoutKeyboard();
        ++sharedOpenings;
        sharedName = wanted;
        sharedBroken = false;
        opened = shared != nullptr;
    }
    return shared;
}

} // namespace

unsigned long X11SharedConnectionNumber()
{
    return sharedOpenings;
}

// The handlers that were there before any session: the outer sessions' own would only
// lead back here.
X11Session* X11Session::Outermost()
{
    X11Session* s = current;
    while (s && s->outer_) s = s->outer_;
    return s;
}

// ---- X11Session ----------------------------------------------------------------------

X11Session::X11Session(X11Connection connection) : own_(connection == X11Connection::Own)
{
    bool opened = own_;
    display_ = own_ ? OpenWithoutKeyboard() : SharedDisplay(opened);
    if (!display_) return;
    // Per connection, unlike the handlers below: a broken connection calls this instead
    // of exit(), and Xlib then fails every further request on it at once.
    if (opened) XSetIOErrorExitHandler(display_, &X11Session::OnIoErrorExit, nullptr);
    outer_ = current;
    current = this;
    previousError_ = XSetErrorHandler(&X11Session::OnError);
    previousIoError_ = XSetIOErrorHandler(&X11Session::OnIoError);
}

// True when the server has answered up to the last request sent: its errors, which
// come before a later reply, have been handled, and a sync would learn nothing new.
bool X11Session::AllAnswered() const
{
    return LastKnownRequestProcessed(display_) + 1 == NextRequest(display_);
}

X11Session::~X11Session()
{
    if (!display_) return;
    // Errors of requests still in flight must reach our handler, not the restored one.
    if (!broken_ && !AllAnswered()) XSync(display_, False);
    if (own_) XCloseDisplay(display_);
    XSetIOErrorHandler(previousIoError_);
    XSetErrorHandler(previousError_);
    current = outer_;
}

bool X11Session::Sync()
{
    if (!broken_ && !AllAnswered()) XSync(display_, False);
    return !Failed();
}

int X11Session::OnError(Display* display, XErrorEvent* event)
{
    for (X11Session* s = current; s; s = s->outer_) {
        if (s->display_ == display) {
            s->failed_ = true;
            return 0;
        }
    }
    // Someone else's connection (Qt's, for one): its owner decides.
    const X11Session* first = Outermost();
    const XErrorHandler previous = first ? first->previousError_ : nullptr;
    return previous ? previous(display, event) : 0;
}

int X11Session::OnIoError(Display* display)
{
    for (X11Session* s = current; s; s = s->outer_) {
        if (s->display_ == display) return 0; // OnIoErrorExit follows and keeps us alive
    }
    const X11Session* first = Outermost();
    const XIOErrorHandler previous = first ? first->previousIoError_ : nullptr;
    return previous ? previous(display) : 0;
}

void X11Session::OnIoErrorExit(Display* display, void*)
{
    if (display == shared) sharedBroken = true;
    for (X11Session* s = current; s; s = s->outer_)
        if (s->display_ == display) s->broken_ = true;
}

// ---- X11Primary ----------------------------------------------------------------------

X11Primary::X11Primary(X11Session& session)
{
    Display* dpy = session.display();
    int eventBase = 0;
    int errorBase = 0;
    int major = 0;
    int minor = 0;
    if (!XRRQueryExtension(dpy, &eventBase, &errorBase) || !XRRQueryVersion(dpy, &major, &minor))
        return;
    if (major < 1 || (major == 1 && minor < 2)) return;

    const Window root = DefaultRootWindow(dpy);
    resources_ = XRRGetScreenResourcesCurrent(dpy, root);
    if (!resources_) return;

    auto take = [&](RROutput id) {
        XRROutputInfo* info = XRRGetOutputInfo(dpy, resources_, id);
        if (info && info->connection == RR_Connected && info->crtc != None) {
            XRRCrtcInfo* crtc = XRRGetCrtcInfo(dpy, resources_, info->crtc);
            if (crtc && crtc->mode != None) {
                output_ = info;
                crtcId_ = info->crtc;
                crtc_ = crtc;
                return true;
            }
            if (crtc) XRRFreeCrtcInfo(crtc);
        }
        if (info) XRRFreeOutputInfo(info);
        return false;
    };

    // The primary output exists from RandR 1.3 on; without one, the first active output.
    const bool hasPrimary = major > 1 || minor >= 3;
    if (hasPrimary) {
        const RROutput primary = XRRGetOutputPrimary(dpy, root);
        if (primary != None && take(primary)) return;
    }
    for (int i = 0; i < resources_->noutput; ++i) {
        if (take(resources_->outputs[i])) return;
    }
}

X11Primary::~X11Primary()
{
    if (crtc_) XRRFreeCrtcInfo(crtc_);
    if (output_) XRRFreeOutputInfo(output_);
    if (resources_) XRRFreeScreenResources(resources_);
}

// ---- Sizes ---------------------------------------------------------------------------

bool X11RootSize(X11Session& session, unsigned& width, unsigned& height)
{
    Display* dpy = session.display();
    Window root = 0;
    int x = 0;
    int y = 0;
    unsigned border = 0;
    unsigned depth = 0;
    return XGetGeometry(dpy, DefaultRootWindow(dpy), &root, &x, &y, &width, &height, &border, &depth) &&
           session.Sync();
}
