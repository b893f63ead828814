// Watches a rectangle of the X screen for the startup benchmark, so that the moment a
// program's window is fully painted is seen from outside the program.
//
//   paint_probe settle X Y W H FILE   waits until the rectangle differs from what it
//                                     showed at the start and then stays unchanged for
//                                     half a second; writes its pixels to FILE
//   paint_probe match X Y W H FILE    prints "ready", then polls until the rectangle
//                                     equals FILE and prints the CLOCK_MONOTONIC time
//                                     of the first grab that matched, in seconds
//
// Exit status 0 on success, 2 after 30 s without success, 1 on errors.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iterator>
#include <string>

namespace {

double Now()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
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

} // namespace

int main(int argc, char** argv)
{
    if (argc != 7) {
        std::fprintf(stderr, "usage: paint_probe settle|match X Y W H FILE\n");
        return 1;
    }
    const std::string mode = argv[1];
    const int x = std::atoi(argv[2]), y = std::atoi(argv[3]);
    const unsigned w = static_cast<unsigned>(std::atoi(argv[4])), h = static_cast<unsigned>(std::atoi(argv[5]));
    Display* d = XOpenDisplay(nullptr);
    if (!d) {
        std::fprintf(stderr, "paint_probe: cannot open the display\n");
        return 1;
    }
    Grabber grabber(d, x, y, w, h);
    const double deadline = Now() + 30;
    if (mode == "settle") {
        const std::string before = grabber.Grab();
        std::string last = before;
        double since = Now();
        while (Now() < deadline) {
            const timespec pause{0, 20'000'000};
            nanosleep(&pause, nullptr);
            std::string now = grabber.Grab();
            if (now != last) {
                last = std::move(now);
                since = Now();
            } else if (last != before && Now() - since > 0.5) {
                return Write(argv[6], last) ? 0 : 1;
            }
        }
        return 2;
    }
    if (mode == "match") {
        const std::string reference = Read(argv[6]);
        if (reference.empty()) {
            std::fprintf(stderr, "paint_probe: no reference in %s\n", argv[6]);
            return 1;
        }
        std::printf("ready\n");
        std::fflush(stdout);
        while (Now() < deadline) {
            const double t = Now();
            if (grabber.Grab() == reference) {
                std::printf("%.6f\n", t);
                return 0;
            }
            // Leave the server and the machine's other core to the program watched.
            const timespec pause{0, 500'000};
            nanosleep(&pause, nullptr);
        }
        return 2;
    }
    std::fprintf(stderr, "paint_probe: unknown mode %s\n", mode.c_str());
    return 1;
}
