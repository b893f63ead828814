// Watches one start of a program from outside for the startup benchmark, through the
// damage extension: when its window is mapped, when the window shows its final
// picture, how fast it answers input, and, on request, sends it the window manager's
// close message.
//
//   paint_probe watch FILE    prints "ready", then "map T S X Y W H" when a top-level
//                             window is mapped (S the screen's size, WxH, then the
//                             window's rectangle on it), and "paint T N" once the
//                             picture has settled: T is when the window's rectangle came
//                             to equal the picture in FILE and stayed so (no damage for
//                             kSettle seconds changed it), N the number of damage
//                             reports until then
//   paint_probe record FILE   the same, but the picture is taken once no damage has come
//                             for half a second, and written to FILE (a warm-up run that
//                             takes the reference picture); T is the last damage's time
//
// Then it reads commands, one a line, in the window's own coordinates:
//   click X Y    moves the pointer there and lets the hover effect settle, presses the
//                first button and lets that settle, releases it, and prints
//                "input MS N L T R B": the milliseconds from the release to the last
//                damage of the burst that followed (-1 for none), its reports and
//                their bounding box (right and bottom exclusive)
//   key NAME     the same for a key (an X keysym name), from its press
//   close        sends WM_DELETE_WINDOW and prints "close T" once the request has left
// T is CLOCK_MONOTONIC in seconds (Python's time.monotonic()). Exit status 0 on success,
// 2 after 30 s without a settled picture, 1 on errors.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>

#include "bench/screen_watch.h"

namespace {

constexpr double kSettle = 0.3;  // no damage for this long: the picture is final
constexpr double kRecordSettle = 0.5;
constexpr double kBurstGap = 0.08;  // a longer pause ends the answer to one input

struct Rect {
    int x = 0, y = 0;
    unsigned w = 0, h = 0;
};

// The window's rectangle in root coordinates, cut to the screen as it is now (after a
// mode switch the root is smaller than Xlib's cached screen size says).
Rect OnScreen(Display* d, Window window)
{
    Window root = 0, child = 0;
    int x = 0, y = 0, rx = 0, ry = 0;
    unsigned w = 0, h = 0, rw = 0, rh = 0, border = 0, depth = 0;
    XGetGeometry(d, window, &root, &x, &y, &w, &h, &border, &depth);
    XTranslateCoordinates(d, window, root, 0, 0, &x, &y, &child);
    XGetGeometry(d, root, &root, &rx, &ry, &rw, &rh, &border, &depth);
    Rect r;
    r.x = std::max(0, x), r.y = std::max(0, y);
    r.w = static_cast<unsigned>(std::max(0, std::min(x + static_cast<int>(w), static_cast<int>(rw)) - r.x));
    r.h = static_cast<unsigned>(std::max(0, std::min(y + static_cast<int>(h), static_cast<int>(rh)) - r.y));
    return r;
}

std::string Text(const Rect& r)
{
    return std::to_string(r.x) + " " + std::to_string(r.y) + " " + std::to_string(r.w) + " " + std::to_string(r.h);
}

// A reference picture: the rectangle it was taken of, then the pixels.
std::string Header(const Rect& r)
{
    return Text(r) + "\n";
}

// The root window's size now, as "WxH".
std::string ScreenSize(Display* d)
{
    Window root = 0;
    int x = 0, y = 0;
    unsigned w = 0, h = 0, border = 0, depth = 0;
    XGetGeometry(d, DefaultRootWindow(d), &root, &x, &y, &w, &h, &border, &depth);
    return std::to_string(w) + "x" + std::to_string(h);
}

std::string Read(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool Write(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

void Report(const std::string& line)
{
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

std::string Seconds(double t)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.6f", t);
    return text;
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

// The answer to one input: sent, then the burst of drawing that follows it.
std::string Answer(Display* d, DamageWatch& damage, const Rect& window, void (*send)(Display*, unsigned), unsigned what)
{
    send(d, what);
    XFlush(d);
    const double sent = Now();
    const DamageWatch::Burst b = damage.Next(1.0, kBurstGap);
    std::ostringstream line;
    line << "input " << (b.reports ? (b.last - sent) * 1000 : -1.0) << " " << b.reports << " " << b.left - window.x
         << " " << b.top - window.y << " " << b.right - window.x << " " << b.bottom - window.y;
    return line.str();
}

void Press(Display* d, unsigned button) { XTestFakeButtonEvent(d, button, True, 0); }
void Release(Display* d, unsigned button) { XTestFakeButtonEvent(d, button, False, 0); }
void KeyDown(Display* d, unsigned code) { XTestFakeKeyEvent(d, code, True, 0); }
void KeyUp(Display* d, unsigned code) { XTestFakeKeyEvent(d, code, False, 0); }

std::string Click(Display* d, DamageWatch& damage, const Rect& window, int x, int y)
{
    XTestFakeMotionEvent(d, -1, window.x + x, window.y + y, 0);
    XFlush(d);
    damage.Next(0.3, kBurstGap);  // the hover effects
    Press(d, 1);
    XFlush(d);
    damage.Next(0.3, kBurstGap);
    return Answer(d, damage, window, Release, 1);
}

std::string Key(Display* d, DamageWatch& damage, const Rect& window, const std::string& name)
{
    const KeySym sym = XStringToKeysym(name.c_str());
    const unsigned code = sym == NoSymbol ? 0 : XKeysymToKeycode(d, sym);
    if (!code) return "input error no key " + name;
    std::string line = Answer(d, damage, window, KeyDown, code);
    KeyUp(d, code);
    XFlush(d);
    damage.Next(0.3, kBurstGap);
    return line;
}

} // namespace

int main(int argc, char** argv)
{
    const std::string mode = argc == 3 ? argv[1] : "";
    if (mode != "watch" && mode != "record") {
        std::fprintf(stderr, "usage: paint_probe watch|record FILE\n");
        return 1;
    }
    Display* d = XOpenDisplay(nullptr);
    if (!d) {
        std::fprintf(stderr, "paint_probe: cannot open the display\n");
        return 1;
    }
    int event = 0, error = 0, major = 0, minor = 0;
    if (!XTestQueryExtension(d, &event, &error, &major, &minor)) {
        std::fprintf(stderr, "paint_probe: the X server has no XTEST extension\n");
        return 1;
    }
    const std::string reference = mode == "watch" ? Read(argv[2]) : std::string();
    if (mode == "watch" && reference.empty()) {
        std::fprintf(stderr, "paint_probe: no reference in %s\n", argv[2]);
        return 1;
    }
    DamageWatch damage(d);
    Report("ready");

    const double deadline = Now() + 30;
    Window window = 0;
    DamageWatch::Burst seen;
    while (!window) {
        if (Now() > deadline) return 2;
        damage.Wait(0.05);
        window = damage.Take(seen);
    }
    const double mapped = Now();
    const Rect rect = OnScreen(d, window);
    Report("map " + Seconds(mapped) + " " + ScreenSize(d) + " " + Text(rect));
    Grabber grabber(d, rect.x, rect.y, rect.w, rect.h);

    if (mode == "watch") {
        if (reference.compare(0, Header(rect).size(), Header(rect)) != 0) {
            std::fprintf(stderr, "paint_probe: the window is at %s, the reference picture elsewhere\n", Header(rect).c_str());
            return 1;
        }
        const std::string pixels = reference.substr(Header(rect).size());
        double equalSince = -1;
        int reports = 0, reportsUntilEqual = 0;
        for (;;) {
            if (Now() > deadline) return 2;
            if (!damage.Wait(kSettle)) {
                if (equalSince >= 0) break;
                continue;
            }
            DamageWatch::Burst burst;
            damage.Take(burst);
            if (!burst.reports) continue;
            reports += burst.reports;
            if (grabber.Grab() != pixels) {
                equalSince = -1;
            } else if (equalSince < 0) {
                equalSince = burst.last;
                reportsUntilEqual = reports;
            }
        }
        Report("paint " + Seconds(equalSince) + " " + std::to_string(reportsUntilEqual));
    } else {
        double last = Now();
        int reports = 0;
        while (Now() - last < kRecordSettle) {
            if (Now() > deadline) return 2;
            if (!damage.Wait(kRecordSettle - (Now() - last))) continue;
            DamageWatch::Burst burst;
            damage.Take(burst);
            if (burst.reports) last = burst.last;
            reports += burst.reports;
        }
        if (!Write(argv[2], Header(rect) + grabber.Grab())) return 1;
        Report("paint " + Seconds(last) + " " + std::to_string(reports));
    }

    std::string line;
    while (std::getline(std::cin, line)) {
        std::istringstream words(line);
        std::string command;
        words >> command;
        if (command == "click") {
            int x = 0, y = 0;
            words >> x >> y;
            Report(Click(d, damage, rect, x, y));
        } else if (command == "key") {
            std::string name;
            words >> name;
            Report(Key(d, damage, rect, name));
        } else if (command == "close") {
            DamageWatch::Burst ignored;
            damage.Take(ignored);
            if (!SendClose(d, window)) return 1;
            Report("close " + Seconds(Now()));
            // The server may drop what a client sent just before it disconnects: wait
            // until the message has been delivered.
            XSync(d, False);
            return 0;
        } else {
            std::fprintf(stderr, "paint_probe: unknown command %s\n", line.c_str());
            return 1;
        }
    }
    return 0;
}
