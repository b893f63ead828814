// Watches one start of a program from outside for the startup benchmark: when its
// window is mapped, when the window shows its final picture, and, on request, sends it
// the window manager's close message.
//
//   paint_probe watch X Y W H FILE    prints "ready", then "map T" when a top-level window
//                                     is mapped and "paint T" at the first grab of the
//                                     rectangle that equals FILE
//   paint_probe record X Y W H FILE   the same, but "paint T" comes once the rectangle
//                                     has stayed unchanged for half a second after the
//                                     map; its pixels are written to FILE (a warm-up run
//                                     that takes the reference picture)
//
// Then it waits for a line on stdin; "close" sends WM_DELETE_WINDOW to the mapped window
// and prints "close T" right after the request has left. T is CLOCK_MONOTONIC in
// seconds (Python's time.monotonic()). Exit status 0 on success, 2 after 30 s without
// success, 1 on errors.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <sys/ipc.h>
#include <sys/select.h>
#include <sys/shm.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

namespace {

double Now()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

void Pause(long nanoseconds)
{
    const timespec pause{0, nanoseconds};
    nanosleep(&pause, nullptr);
}
// Grabs of the rectangle, through shared memory where the server offers it (a quarter
// of a millisecond for the trainer's window, against some 6 ms through the socket).
class Grabber {
public:
    Grabber(Display* d, int x, int y, unsigned w, unsigned h) : d_(d), x_(x), y_(y), w_(w), h_(h)
    {
        if (!XShmQueryExtension(d)) return;
        const int screen = DefaultScreen(d);
        shm_ = XShmCreateImage(d, DefaultVisual(d, screen), static_cast<unsigned>(DefaultDepth(d, screen)),
                               ZPixmap, nullptr, &info_, w, h);
        if (!shm_) return;
        info_.shmid = shmget(IPC_PRIVATE, static_cast<size_t>(shm_->bytes_per_line) * h, IPC_CREAT | 0600);
        info_.shmaddr = shm_->data = static_cast<char*>(shmat(info_.shmid, nullptr, 0));
        info_.readOnly = False;
        const bool attached = info_.shmaddr != reinterpret_cast<char*>(-1) && XShmAttach(d, &info_);
        XSync(d, False);
        shmctl(info_.shmid, IPC_RMID, nullptr); // freed once both sides detach
        if (!attached) {
            XDestroyImage(shm_);
            shm_ = nullptr;
        }
    }

    ~Grabber()
    {
        if (!shm_) return;
        XShmDetach(d_, &info_);
        XDestroyImage(shm_);
        shmdt(info_.shmaddr);
    }

    // The pixels as the server sends them; grabs of one server compare as bytes.
    std::string Grab()
    {
        if (shm_ && XShmGetImage(d_, DefaultRootWindow(d_), shm_, x_, y_, AllPlanes))
            return {shm_->data, static_cast<size_t>(shm_->bytes_per_line) * h_};
        XImage* image = XGetImage(d_, DefaultRootWindow(d_), x_, y_, w_, h_, AllPlanes, ZPixmap);
        if (!image) return {};
        std::string pixels(image->data, static_cast<size_t>(image->bytes_per_line) * h_);
        XDestroyImage(image);
        return pixels;
    }

private:
    Display* d_;
    int x_, y_;
    unsigned w_, h_;
    XShmSegmentInfo info_{};
    XImage* shm_ = nullptr;
};

bool Write(const std::string& path, const std::string& pixels)
{
    std::ofstream out(path, std::ios::binary);
    out << pixels;
    return static_cast<bool>(out);
}

std::string Read(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The first top-level window mapped since the probe started watching, or 0. Without a
// window manager the program's own window is a child of the root; with one, its frame.
Window TakeMapped(Display* d)
{
    Window mapped = 0;
    while (XPending(d)) {
        XEvent event;
        XNextEvent(d, &event);
        if (event.type == MapNotify && !event.xmap.override_redirect && !mapped) mapped = event.xmap.window;
    }
    return mapped;
}

// Waits up to `seconds` for the connection to have events.
void WaitForEvents(Display* d, double seconds)
{
    if (XPending(d)) return;
    const int fd = ConnectionNumber(d);
    fd_set read;
    FD_ZERO(&read);
    FD_SET(fd, &read);
    timeval timeout{0, static_cast<long>(seconds * 1e6)};
    select(fd + 1, &read, nullptr, nullptr, &timeout);
}

void Report(const char* what, double t)
{
    std::printf("%s %.6f\n", what, t);
    std::fflush(stdout);
}

bool SendClose(Display* d, Window window)
{
    XEvent message{};
    message.xclient.type = ClientMessage;
    message.xclient.window = window;
    message.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
    message.xclient.format = 32;
    message.xclient.data.l[0] = static_cast<long>(XInternAtom(d, "WM_DELETE_WINDOW", False));
    message.xclient.data.l[1] = CurrentTime;
    const bool sent = XSendEvent(d, window, False, NoEventMask, &message) != 0;
    XFlush(d);
    return sent;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 7) {
        std::fprintf(stderr, "usage: paint_probe watch|record X Y W H FILE\n");
        return 1;
    }
    const std::string mode = argv[1];
    if (mode != "watch" && mode != "record") {
        std::fprintf(stderr, "paint_probe: unknown mode %s\n", mode.c_str());
        return 1;
    }
    const int x = std::atoi(argv[2]), y = std::atoi(argv[3]);
    const unsigned w = static_cast<unsigned>(std::atoi(argv[4])), h = static_cast<unsigned>(std::atoi(argv[5]));
    Display* d = XOpenDisplay(nullptr);
    if (!d) {
        std::fprintf(stderr, "paint_probe: cannot open the display\n");
        return 1;
    }
    const std::string reference = mode == "watch" ? Read(argv[6]) : std::string();
    if (mode == "watch" && reference.empty()) {
        std::fprintf(stderr, "paint_probe: no reference in %s\n", argv[6]);
        return 1;
    }
    Grabber grabber(d, x, y, w, h);
    XSelectInput(d, DefaultRootWindow(d), SubstructureNotifyMask);
    XSync(d, False);
    std::printf("ready\n");
    std::fflush(stdout);

    const double deadline = Now() + 30;
    Window window = 0;
    while (!window) {
        if (Now() > deadline) return 2;
        WaitForEvents(d, 0.05);
        window = TakeMapped(d);
    }
    Report("map", Now());

    if (mode == "watch") {
        for (;;) {
            if (Now() > deadline) return 2;
            const double t = Now();
            if (grabber.Grab() == reference) {
                Report("paint", t);
                break;
            }
            // Leave the server and the machine's cores to the program watched.
            Pause(500'000);
        }
    } else {
        std::string last = grabber.Grab();
        double since = Now();
        for (;;) {
            if (Now() > deadline) return 2;
            Pause(20'000'000);
            std::string now = grabber.Grab();
            if (now != last) {
                last = std::move(now);
                since = Now();
            } else if (Now() - since > 0.5) {
                if (!Write(argv[6], last)) return 1;
                Report("paint", since);
                break;
            }
        }
    }

    std::string line;
    if (!std::getline(std::cin, line) || line != "close") return 0;
    TakeMapped(d);
    if (!SendClose(d, window)) return 1;
    Report("close", Now());
    // The server may drop what a client sent just before it disconnects: wait until the
    // message has been delivered.
    XSync(d, False);
    return 0;
}
