// What the benchmark's probe sees of the screen: the pixels of one rectangle, and the
// server's damage reports, which say when and where anything was drawn.
#pragma once

#include <X11/Xlib.h>
#include <X11/extensions/XShm.h>
#include <X11/extensions/Xdamage.h>

#include <string>

double Now();  // CLOCK_MONOTONIC in seconds, as Python's time.monotonic()

// Grabs of a rectangle of the root window, through shared memory where the server offers
// it (a quarter of a millisecond for the trainer's window, against some 6 ms through the
// socket).
class Grabber {
public:
    Grabber(Display* d, int x, int y, unsigned w, unsigned h);
    ~Grabber();
    Grabber(const Grabber&) = delete;
    Grabber& operator=(const Grabber&) = delete;

    // The pixels as the server sends them; grabs of one server compare as bytes.
    std::string Grab();

private:
    Display* d_;
    int x_, y_;
    unsigned w_, h_;
    XShmSegmentInfo info_{};
    XImage* shm_ = nullptr;
};

// Drawing on the screen, as the damage extension reports it for the root window: every
// request that changes pixels, of any client, whatever window it draws in.
class DamageWatch {
public:
    explicit DamageWatch(Display* d);

    // Where the damage of one burst fell, in root coordinates, and when it came.
    struct Burst {
        int reports = 0;
        double first = 0, last = 0;
        int left = 0, top = 0, right = 0, bottom = 0;  // the bounding box; right and bottom exclusive
    };

    // Handles what has arrived: damage is added to `burst`; a top-level window mapped
    // meanwhile is returned (the first one), else 0.
    Window Take(Burst& burst);
    // Waits up to `seconds` for anything to arrive from the server; false on timeout.
    bool Wait(double seconds);
    // The damage that follows now: the reports until none came for `gap` seconds, after
    // the first, which may take up to `first` seconds (none: an empty burst).
    Burst Next(double first, double gap);

private:
    Display* d_;
    int event_ = 0;
};
