/*
 * Copies pixels from the root window and gathers drawing reports, both over an X connection that
 * the caller opens and must keep open. DamageWatch subscribes in its constructor; Wait then sleeps
 * until something arrives, Take empties the event queue into a Burst, and Next alternates the two
 * until the drawing pauses.
 */
#include "bench/screen_watch.h"

#include <sys/ipc.h>
#include <sys/select.h>
#include <sys/shm.h>

#include <X11/Xutil.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>

double Now()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

// A null shm_ is the sign that shared memory is not in use: each failure here leaves it null, and
// Grab then goes through the socket.
Grabber::Grabber(Display* d, int x, int y, unsigned w, unsigned h) : d_(d), x_(x), y_(y), w_(w), h_(h)
{
    if (!XShmQueryExtension(d)) return;
    const int screen = DefaultScreen(d);
    shm_ = XShmCreateImage(d, DefaultVisual(d, screen), static_cast<unsigned>(DefaultDepth(d, screen)), ZPixmap,
                           nullptr, &info_, w, h);
    if (!shm_) return;
    info_.shmid = shmget(IPC_PRIVATE, static_cast<size_t>(shm_->bytes_per_line) * h, IPC_CREAT | 0600);
    info_.shmaddr = shm_->data = static_cast<char*>(shmat(info_.shmid, nullptr, 0));
    info_.readOnly = False;
    const bool attached = info_.shmaddr != reinterpret_cast<char*>(-1) && XShmAttach(d, &info_);
    // XShmAttach only queues a request; this waits until the server has handled it, before the
    // segment is marked for removal.
    XSync(d, False);
    shmctl(info_.shmid, IPC_RMID, nullptr);  // freed once both sides detach
    if (!attached) {
        XDestroyImage(shm_);
        shm_ = nullptr;
    }
}

Grabber::~Grabber()
{
    if (!shm_) return;
    XShmDetach(d_, &info_);
    XDestroyImage(shm_);
    shmdt(info_.shmaddr);
}

std::string Grabber::Grab()
{
    // The rectangle must lie wholly on the screen, or the server answers BadMatch. Whole rows are
    // copied, padding included; if both ways fail the result is empty.
    if (shm_ && XShmGetImage(d_, DefaultRootWindow(d_), shm_, x_, y_, AllPlanes))
        return {shm_->data, static_cast<size_t>(shm_->bytes_per_line) * h_};
    XImage* image = XGetImage(d_, DefaultRootWindow(d_), x_, y_, w_, h_, AllPlanes, ZPixmap);
    if (!image) return {};
    std::string pixels(image->data, static_cast<size_t>(image->bytes_per_line) * h_);
    XDestroyImage(image);
    return pixels;
}

DamageWatch::DamageWatch(Display* d) : d_(d)
{
    int error = 0;
    if (!XDamageQueryExtension(d, &event_, &error)) {
        std::fprintf(stderr, "paint_probe: the X server has no damage extension\n");
        std::exit(1);
    }
    XSelectInput(d, DefaultRootWindow(d), SubstructureNotifyMask);
    // Raw rectangles: one report per drawing request, none merged or held back.
    XDamageCreate(d, DefaultRootWindow(d), XDamageReportRawRectangles);
    // Once this returns the server has both requests, so later maps and drawing are reported.
    XSync(d, False);
}

Window DamageWatch::Take(Burst& burst)
{
    Window mapped = 0;
    while (XPending(d_)) {
        XEvent event;
        XNextEvent(d_, &event);
        // Override-redirect windows, such as menus and tooltips, are passed over.
        if (event.type == MapNotify && !event.xmap.override_redirect && !mapped) mapped = event.xmap.window;
        if (event.type != event_ + XDamageNotify) continue;
        const auto& damage = reinterpret_cast<const XDamageNotifyEvent&>(event);
        const int left = damage.area.x, top = damage.area.y;
        const int right = left + damage.area.width, bottom = top + damage.area.height;
        // This is the time of reading, not of drawing, so a queue left waiting gets late times.
        const double t = Now();
        // The first report sets the box outright; a minimum with the initial zeros would stretch
        // it to the screen's corner. The burst is not reset here, so it can grow over several
        // calls.
        if (burst.reports++ == 0) {
            burst.first = t;
            burst.left = left, burst.top = top, burst.right = right, burst.bottom = bottom;
        } else {
            burst.left = std::min(burst.left, left), burst.top = std::min(burst.top, top);
            burst.right = std::max(burst.right, right), burst.bottom = std::max(burst.bottom, bottom);
        }
        burst.last = t;
    }
    return mapped;
}

bool DamageWatch::Wait(double seconds)
{
    // Events Xlib has already read no longer show on the socket, so select alone could sleep past
    // them. XPending also flushes requests still buffered.
    if (XPending(d_)) return true;
    const int fd = ConnectionNumber(d_);
    fd_set read;
    FD_ZERO(&read);
    FD_SET(fd, &read);
    timeval timeout{static_cast<long>(seconds), static_cast<long>((seconds - static_cast<long>(seconds)) * 1e6)};
    return select(fd + 1, &read, nullptr, nullptr, &timeout) > 0;
}

DamageWatch::Burst DamageWatch::Next(double first, double gap)
{
    Burst burst;
    // A fixed deadline keeps other events from extending the wait: one at 0.4 s of 1.0 leaves 0.6.
    // Damage already queued counts too, so callers drain earlier drawing first.
    const double until = Now() + first;
    while (burst.reports == 0) {
        const double left = until - Now();
        if (left <= 0 || !Wait(left)) return burst;
        Take(burst);
    }
    while (Wait(gap)) Take(burst);
    return burst;
}
