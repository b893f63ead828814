// A trapped use of the process's own Xlib connection for one display call, and the primary
// display's output and CRTC read through XRandR on it.
//
// Private to the platform layer: it includes Xlib, whose macros (None, Bool, Status, ...)
// break Qt's headers that come after them, so files that use Qt keep away from it.
#pragma once

#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

// Uses the connection to the X server that DISPLAY names (opened on first use and kept
// for the process). While the session lives, X errors and a
// broken connection on it are recorded instead of reported: Xlib's default handlers print
// and end the process. Both handlers are process-wide and Qt installs its own, so the
// session puts back whatever was installed before it, and passes on errors that belong
// to other connections.
enum class X11Connection {
    Shared, // the process's kept connection: cheap, for reading sizes by round trips
    Own,    // a connection of its own whose setup data (such as DisplayWidthMM) are fresh
};

class X11Session {
public:
    explicit X11Session(X11Connection connection = X11Connection::Shared);
    ~X11Session();
    X11Session(const X11Session&) = delete;
    X11Session& operator=(const X11Session&) = delete;

    Display* display() const { return display_; }
    explicit operator bool() const { return display_ != nullptr; }

    // Waits until the server has handled every request so far. False if any request of
    // this session failed or the connection broke.
    bool Sync();
    bool Failed() const { return failed_ || broken_; }

private:
    bool AllAnswered() const;
    static X11Session* Outermost();
    static int OnError(Display* display, XErrorEvent* event);
    static int OnIoError(Display* display);
    static void OnIoErrorExit(Display* display, void* session);

    Display* display_ = nullptr;
    bool failed_ = false;
    bool broken_ = false;
    bool own_ = false;
    XErrorHandler previousError_ = nullptr;
    XIOErrorHandler previousIoError_ = nullptr;
    X11Session* outer_ = nullptr;
};

// A number that changes whenever the kept connection is opened anew.
unsigned long X11SharedConnectionNumber();

// The output that stands for the primary display (the RandR primary output, else the
// first connected output with an active CRTC), its CRTC and the screen's resources, read
// from the server's current configuration without a hardware poll.
class X11Primary {
public:
    explicit X11Primary(X11Session& session);
    ~X11Primary();
    X11Primary(const X11Primary&) = delete;
    X11Primary& operator=(const X11Primary&) = delete;

    // False without RandR 1.2 or without an active output.
    explicit operator bool() const { return crtc_ != nullptr; }

    XRRScreenResources* Resources() const { return resources_; }
    XRROutputInfo* Output() const { return output_; }
    RRCrtc CrtcId() const { return crtcId_; }
    XRRCrtcInfo* Crtc() const { return crtc_; }

private:
    XRRScreenResources* resources_ = nullptr;
    XRROutputInfo* output_ = nullptr;
    RRCrtc crtcId_ = 0;
    XRRCrtcInfo* crtc_ = nullptr;
};

// True when the rotation turns a mode's width into the screen's height.
inline bool X11SwapsAxes(Rotation rotation)
{
    return (rotation & (RR_Rotate_90 | RR_Rotate_270)) != 0;
}

// The root window's size in pixels, asked of the server: a round trip, so it is never
// stale the way the connection's setup data (DisplayWidth) are after a switch. False if
// the server does not answer.
bool X11RootSize(X11Session& session, unsigned& width, unsigned& height);
